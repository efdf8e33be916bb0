/*
 * Writes small MP4 clips with known pictures and sound, and decodes video files into values a test
 * can compare. The writer opens its encoders, writes the header, sends all pictures and then the
 * tone through Drain, and finishes with the trailer; a failure at one step skips the later ones
 * through a shared flag. The decoder reads packets in file order, hands them to the decoder of
 * their stream and reduces each picture to a probe colour and a hash. Both sides flush their
 * codecs with a null input at the end, since codecs may hold frames back.
 */
#include "support/TestVideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace LorqTest {

namespace {

// Owns the codec context but not the stream, which belongs to the format context. Freeing a null
// context does nothing, so an encoder that was never opened is fine too.
struct Encoder {
    AVCodecContext* ctx = nullptr;
    AVStream* stream = nullptr;
    ~Encoder() { avcodec_free_context(&ctx); }
};

// Sends one frame, or null to flush, and writes all packets the encoder has ready. After a failed
// write it goes on reading, so the encoder is emptied, but the result stays false.
bool Drain(AVFormatContext* pFmt, Encoder& pEnc, AVFrame* pFrame) {
    if (avcodec_send_frame(pEnc.ctx, pFrame) < 0) return false;
    AVPacket* pkt = av_packet_alloc();
    bool ok = true;
    while (avcodec_receive_packet(pEnc.ctx, pkt) == 0) {
        // The muxer may choose its own time base when the header is written. With an encoder at
        // 1/10 and a stream at 1/10240, picture 5 goes from time 5 to 5120.
        av_packet_rescale_ts(pkt, pEnc.ctx->time_base, pEnc.stream->time_base);
        pkt->stream_index = pEnc.stream->index;
        ok = av_interleaved_write_frame(pFmt, pkt) >= 0 && ok;
    }
    av_packet_free(&pkt);
    return ok;
}

// The order matters: settings and the global header flag must be in place before avcodec_open2,
// and the stream's parameters are copied after it, because opening produces the codec's extra data
// that the header needs.
bool OpenEncoder(AVFormatContext* pFmt, Encoder& pEnc, AVCodecID pId, const auto& pSetUp) {
    const AVCodec* codec = avcodec_find_encoder(pId);
    if (!codec) return false;
    pEnc.ctx = avcodec_alloc_context3(codec);
    pSetUp(pEnc.ctx);
    if (pFmt->oformat->flags & AVFMT_GLOBALHEADER) pEnc.ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(pEnc.ctx, codec, nullptr) < 0) return false;
    pEnc.stream = avformat_new_stream(pFmt, nullptr);
    pEnc.stream->time_base = pEnc.ctx->time_base;
    return avcodec_parameters_from_context(pEnc.stream->codecpar, pEnc.ctx) >= 0;
}

} // namespace

bool WriteTestVideo(const std::filesystem::path& pPath, const TestVideoOptions& pOptions) {
    // The log level is global to the process, so libav stays quiet after this call as well.
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* fmt = nullptr;
    if (avformat_alloc_output_context2(&fmt, nullptr, "mp4", pPath.c_str()) < 0) return false;
    bool ok = true;
    {
        // Declared in an inner block so that both contexts are freed before the format context
        // that owns their streams.
        Encoder video, audio;
        ok = OpenEncoder(fmt, video, AV_CODEC_ID_MPEG4, [&](AVCodecContext* c) {
            c->width = pOptions.width;
            c->height = pOptions.height;
            c->time_base = {1, pOptions.fps};
            c->framerate = {pOptions.fps, 1};
            c->pix_fmt = AV_PIX_FMT_YUV420P;
            // A key picture comes at least every 5 pictures, which is every half second at 10 fps.
            c->gop_size = 5;
            c->bit_rate = 400000;
        });
        if (ok && pOptions.withSound)
            ok = OpenEncoder(fmt, audio, AV_CODEC_ID_AAC, [&](AVCodecContext* c) {
                // The samples are planar floats, so the left and right channel have a buffer each,
                // data[0] and data[1].
                c->sample_fmt = AV_SAMPLE_FMT_FLTP;
                c->sample_rate = 44100;
                c->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
                c->time_base = {1, 44100};
                c->bit_rate = 96000;
            });
        // The header describes the streams, so both encoders must have added theirs by now.
        if (ok) ok = avio_open(&fmt->pb, pPath.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(fmt, nullptr) >= 0;

        AVFrame* frame = av_frame_alloc();
        const int frames = static_cast<int>(std::lround(pOptions.seconds * pOptions.fps));
        for (int i = 0; ok && i < frames; ++i) {
            // Every picture gets a new buffer, because the encoder may still hold a reference to
            // the last one.
            av_frame_unref(frame);
            frame->format = AV_PIX_FMT_YUV420P;
            frame->width = pOptions.width;
            frame->height = pOptions.height;
            ok = av_frame_get_buffer(frame, 0) >= 0;
            if (!ok) break;
            // RGB (20 i, 200, 40) in BT.601 limited range; the left quarter white.
            const double r = (20 * i) % 256, g = 200, b = 40;
            // Picture 0 has red 0 and gives Y 120, U 87, V 51 after truncation. Red wraps at
            // picture 13, where 260 mod 256 is 4.
            const auto Y = static_cast<std::uint8_t>(16 + 0.257 * r + 0.504 * g + 0.098 * b);
            const auto U = static_cast<std::uint8_t>(128 - 0.148 * r - 0.291 * g + 0.439 * b);
            const auto V = static_cast<std::uint8_t>(128 + 0.439 * r - 0.368 * g - 0.071 * b);
            for (int y = 0; y < pOptions.height; ++y)
                for (int x = 0; x < pOptions.width; ++x) frame->data[0][y * frame->linesize[0] + x] = x < pOptions.width / 4 ? 235 : Y;
            for (int y = 0; y < pOptions.height / 2; ++y)
                for (int x = 0; x < pOptions.width / 2; ++x) {
                    // The colour planes have half the width and height, so an eighth of the width
                    // here covers the same quarter as in the brightness plane: 20 of 80 samples
                    // against 40 of 160 pixels. White is Y 235 with both colour values at 128.
                    const bool white = x < pOptions.width / 8;
                    frame->data[1][y * frame->linesize[1] + x] = white ? 128 : U;
                    frame->data[2][y * frame->linesize[2] + x] = white ? 128 : V;
                }
            frame->pts = i;
            ok = Drain(fmt, video, frame);
        }
        if (ok) ok = Drain(fmt, video, nullptr);

        if (ok && pOptions.withSound) {
            // The sound is sent in whole encoder frames. Two seconds are 88200 samples; at 1024
            // per frame that takes 87 frames or 89088 samples, so the tone runs slightly past the
            // requested length.
            const int total = static_cast<int>(pOptions.seconds * 44100);
            const int chunk = audio.ctx->frame_size;
            for (int at = 0; ok && at < total; at += chunk) {
                av_frame_unref(frame);
                frame->format = AV_SAMPLE_FMT_FLTP;
                frame->nb_samples = chunk;
                frame->sample_rate = 44100;
                av_channel_layout_copy(&frame->ch_layout, &audio.ctx->ch_layout);
                ok = av_frame_get_buffer(frame, 0) >= 0;
                for (int c = 0; ok && c < 2; ++c) {
                    auto* out = reinterpret_cast<float*>(frame->data[c]);
                    // The phase counts from the start of the clip, not of the chunk, so the sine
                    // has no jump at chunk borders.
                    for (int s = 0; s < chunk; ++s) out[s] = 0.3f * static_cast<float>(std::sin((at + s) * 2 * M_PI * 440 / 44100));
                }
                frame->pts = at;
                ok = ok && Drain(fmt, audio, frame);
            }
            if (ok) ok = Drain(fmt, audio, nullptr);
        }
        av_frame_free(&frame);
        // The trailer writes the MP4 index, without which a player cannot find the pictures.
        if (ok) ok = av_write_trailer(fmt) >= 0;
    }
    // avformat_free_context does not close a file opened with avio_open, so it is closed first,
    // also after a failure.
    if (fmt->pb) avio_closep(&fmt->pb);
    avformat_free_context(fmt);
    return ok;
}

// The process id keeps test processes running side by side from writing the same file. The result
// is empty when encoding fails, and the file is removed in both cases.
std::vector<std::uint8_t> TestVideoBytes(const TestVideoOptions& pOptions) {
    const auto path = std::filesystem::temp_directory_path() / ("lorq-clip-" + std::to_string(getpid()) + ".mp4");
    std::vector<std::uint8_t> bytes;
    if (WriteTestVideo(path, pOptions)) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove(path);
    return bytes;
}

} // namespace LorqTest

namespace LorqTest {

// The probe point must lie inside the picture, as it indexes the pixel buffer directly. On an
// early error the fields read so far are returned with the message.
DecodedVideo DecodeVideo(const std::filesystem::path& pPath, int pProbeX, int pProbeY) {
    DecodedVideo out;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, pPath.c_str(), nullptr, nullptr) < 0) {
        out.error = "cannot open " + pPath.string();
        return out;
    }
    // Releases everything on each return path below. It holds the format pointer by reference, so
    // closing the input also clears the caller's variable.
    struct Closer {
        AVFormatContext*& format;
        AVCodecContext* video = nullptr;
        AVCodecContext* audio = nullptr;
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        SwsContext* rgb = nullptr;
        ~Closer() {
            sws_freeContext(rgb);
            av_frame_free(&frame);
            av_packet_free(&packet);
            avcodec_free_context(&video);
            avcodec_free_context(&audio);
            avformat_close_input(&format);
        }
    } c{format};
    if (avformat_find_stream_info(format, nullptr) < 0) {
        out.error = "no stream info";
        return out;
    }
    const int videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audioIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    // Returns null when the stream has no decoder or the decoder does not open. A file without
    // usable video is an error for the caller, while one without usable sound just leaves hasSound
    // false.
    auto open = [&](int pIndex) -> AVCodecContext* {
        const AVCodecParameters* par = format->streams[pIndex]->codecpar;
        AVCodecContext* ctx = avcodec_alloc_context3(avcodec_find_decoder(par->codec_id));
        if (!ctx || avcodec_parameters_to_context(ctx, par) < 0 || avcodec_open2(ctx, nullptr, nullptr) < 0) avcodec_free_context(&ctx);
        return ctx;
    };
    if (videoIndex < 0 || !(c.video = open(videoIndex))) {
        out.error = "no decodable video stream";
        return out;
    }
    out.width = c.video->width;
    out.height = c.video->height;
    out.fps = av_q2d(format->streams[videoIndex]->avg_frame_rate);
    if (audioIndex >= 0) {
        c.audio = open(audioIndex);
        out.hasSound = c.audio != nullptr;
        if (c.audio) out.soundRate = c.audio->sample_rate;
    }
    // One buffer serves all pictures; a picture of another size is scaled to the size found at
    // opening.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(out.width) * out.height * 4);
    auto take = [&](AVCodecContext* pCtx) {
        while (avcodec_receive_frame(pCtx, c.frame) == 0) {
            if (pCtx == c.video) {
                c.rgb = sws_getCachedContext(c.rgb, c.frame->width, c.frame->height, static_cast<AVPixelFormat>(c.frame->format), out.width,
                                             out.height, AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr);
                // Back to RGB by the matrix and range the stream is tagged with.
                const int space = c.frame->colorspace == AVCOL_SPC_UNSPECIFIED ? SWS_CS_DEFAULT : c.frame->colorspace;
                // The 1 after the second table asks for full-range output, so a limited-range
                // white of 235 becomes 255. The last three values leave brightness, contrast and
                // saturation unchanged.
                sws_setColorspaceDetails(c.rgb, sws_getCoefficients(space), c.frame->color_range == AVCOL_RANGE_JPEG,
                                         sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
                std::uint8_t* planes[1] = {rgba.data()};
                const int strides[1] = {out.width * 4};
                sws_scale(c.rgb, c.frame->data, c.frame->linesize, 0, c.frame->height, planes, strides);
                // For probe (8, 2) in a picture 160 wide this is byte (2 * 160 + 8) * 4 = 1312.
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(pProbeY) * out.width + pProbeX) * 4];
                out.probes.push_back({p[0], p[1], p[2]});
                std::uint64_t hash = 1469598103934665603ull; // FNV-1a
                for (const std::uint8_t byte : rgba) hash = (hash ^ byte) * 1099511628211ull;
                out.hashes.push_back(hash);
            } else {
                // nb_samples already counts per channel, so stereo is not counted twice.
                out.soundSamples += c.frame->nb_samples;
                // AAC decodes to planar float.
                for (int ch = 0; ch < c.frame->ch_layout.nb_channels && c.frame->format == AV_SAMPLE_FMT_FLTP; ++ch)
                    for (int i = 0; i < c.frame->nb_samples; ++i)
                        out.soundPeak = std::max(out.soundPeak,
                                                 static_cast<int>(std::fabs(reinterpret_cast<const float*>(c.frame->data[ch])[i]) * 32767));
            }
            av_frame_unref(c.frame);
        }
    };
    while (av_read_frame(format, c.packet) >= 0) {
        // Packets of other streams, and sound without a decoder, get a null context and are
        // skipped.
        AVCodecContext* ctx = c.packet->stream_index == videoIndex ? c.video : c.packet->stream_index == audioIndex ? c.audio : nullptr;
        if (ctx && avcodec_send_packet(ctx, c.packet) >= 0) take(ctx);
        av_packet_unref(c.packet);
    }
    for (AVCodecContext* ctx : {c.video, c.audio})
        if (ctx && avcodec_send_packet(ctx, nullptr) >= 0) take(ctx);
    return out;
}

} // namespace LorqTest
