// The libav half of VideoDecoder: opening, sound and pictures. Built as a module of its own that
// the decoder loads on its worker the first time a video plays, so that a run that shows no video
// never maps libav and the hundred-odd libraries it pulls in.
#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <memory>

namespace Eng {

namespace {

constexpr int kAudioRate = 44100;
// A frame kept at this limit takes 8192 × 8192 × 4 bytes, or 256 MiB, and the ring holds four.
constexpr int kMaxSide = 8192;

// libav's closing calls take the address of the pointer and null it; here that is only the
// deleter's own copy.
struct FormatCloser {
    void operator()(AVFormatContext* p) const { avformat_close_input(&p); }
};
struct CodecCloser {
    void operator()(AVCodecContext* p) const { avcodec_free_context(&p); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFree {
    void operator()(AVFrame* p) const { av_frame_free(&p); }
};
struct SwrFree {
    void operator()(SwrContext* p) const { swr_free(&p); }
};
struct SwsFree {
    void operator()(SwsContext* p) const { sws_freeContext(p); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;

std::string AvError(int pCode) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(pCode, buf, sizeof buf);
    return buf;
}

FormatPtr OpenInput(const std::string& pPath, std::string& pError) {
    AVFormatContext* raw = nullptr;
    // Local files only: a path must never become a network stream or another libav protocol.
    AVDictionary* options = nullptr;
    // libav takes the entries it uses out of the dictionary and leaves the rest to the caller, so
    // it is freed whether or not opening worked.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = avformat_open_input(&raw, pPath.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        pError = "cannot open '" + pPath + "': " + AvError(opened);
        return nullptr;
    }
    // Owned from here on, so the early return below closes the file too.
    FormatPtr fmt(raw);
    if (int rc = avformat_find_stream_info(fmt.get(), nullptr); rc < 0) {
        pError = "cannot read the streams of '" + pPath + "': " + AvError(rc);
        return nullptr;
    }
    return fmt;
}

CodecPtr OpenCodec(const AVStream* pStream, std::string& pError) {
    const AVCodec* codec = avcodec_find_decoder(pStream->codecpar->codec_id);
    if (!codec) {
        pError = std::string("no decoder for ") + avcodec_get_name(pStream->codecpar->codec_id);
        return nullptr;
    }
    CodecPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx || avcodec_parameters_to_context(ctx.get(), pStream->codecpar) < 0) {
        pError = "cannot set up the decoder";
        return nullptr;
    }
    ctx->thread_count = 1; // this thread is already the worker
    if (int rc = avcodec_open2(ctx.get(), codec, nullptr); rc < 0) {
        pError = "cannot open the decoder: " + AvError(rc);
        return nullptr;
    }
    return ctx;
}

void PutU32(std::vector<std::uint8_t>& pOut, std::size_t pAt, std::uint32_t pValue) {
    // Lowest byte first, as WAV wants it: 44100 is 0xAC44 and is stored as 44 AC 00 00.
    for (int i = 0; i < 4; ++i) pOut[pAt + i] = static_cast<std::uint8_t>(pValue >> (8 * i));
}

// 44-byte header of a 16-bit stereo WAV file of pDataBytes sample bytes.
void WriteWavHeader(std::vector<std::uint8_t>& pOut, std::uint32_t pDataBytes) {
    static constexpr std::uint8_t kHeader[44] = {'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A', 'V', 'E', 'f', 'm', 't',
                                                 ' ', 16,  0,   0,   0,  1, 0,   2,   0,   0,   0,   0,   0,   0,   0,
                                                 0,   0,   4,   0,   16, 0, 'd', 'a', 't', 'a', 0,   0,   0,   0};
    std::copy(std::begin(kHeader), std::end(kHeader), pOut.begin());
    // The RIFF size leaves out its own first 8 bytes: 44 + data - 8. One second of sound has
    // 176400 data bytes, so 176436 is written here.
    PutU32(pOut, 4, 36 + pDataBytes);
    PutU32(pOut, 24, kAudioRate);
    PutU32(pOut, 28, kAudioRate * 4);
    PutU32(pOut, 40, pDataBytes);
}

} // namespace

// Has to run first: it fills mInfo and sizes the ring's frames, which the sound and picture steps
// rely on. The file is closed again on return; each later step opens its own.
bool VideoDecoder::Open() {
    std::string err;
    FormatPtr fmt = OpenInput(mPath, err);
    if (!fmt) return Fail(err), false;
    const int video = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (video < 0) return Fail("'" + mPath + "' has no picture stream"), false;
    const AVStream* stream = fmt->streams[video];
    const AVCodecParameters* par = stream->codecpar;
    if (par->width <= 0 || par->height <= 0 || par->width > kMaxSide || par->height > kMaxSide)
        return Fail("'" + mPath + "' has a picture size the player refuses"), false;

    mInfo.width = par->width;
    mInfo.height = par->height;
    // The container's length counts in AV_TIME_BASE units, the stream's in its own time base. If
    // neither is known, length stays 0.
    if (fmt->duration != AV_NOPTS_VALUE && fmt->duration > 0) mInfo.length = static_cast<double>(fmt->duration) / AV_TIME_BASE;
    else if (stream->duration != AV_NOPTS_VALUE) mInfo.length = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    mInfo.hasAudio = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;

    // Non-square pixels are shown at their display width.
    double shownWidth = par->width;
    // A stored 720×576 picture with 16:15 pixels is shown 768 wide.
    if (par->sample_aspect_ratio.num > 0 && par->sample_aspect_ratio.den > 0) shownWidth *= av_q2d(par->sample_aspect_ratio);
    int fw = par->width, fh = par->height;
    if (mTargetWidth > 0 && mTargetHeight > 0) {
        if (mStretch) {
            fw = mTargetWidth;
            fh = mTargetHeight;
        } else {
            // The smaller ratio wins so that both sides fit. For 768×576 in a 640×360 target the
            // ratios are 0.833 and 0.625, giving 480×360. The clamp keeps a very thin picture at
            // least one pixel wide or high.
            const double scale = std::min(mTargetWidth / shownWidth, mTargetHeight / static_cast<double>(par->height));
            fw = std::clamp(static_cast<int>(std::lround(shownWidth * scale)), 1, mTargetWidth);
            fh = std::clamp(static_cast<int>(std::lround(par->height * scale)), 1, mTargetHeight);
        }
    }
    mInfo.frameWidth = fw;
    mInfo.frameHeight = fh;
    // The buffers get their full size once, and the slots are then reused, so the scaler writes
    // into them without allocating.
    for (Frame& f : mFrames) f.rgba.assign(static_cast<std::size_t>(fw) * fh * 4, 0);
    return true;
}

// Decodes the whole track before any picture, through a separate opening of the file, so reading
// to the end does not move the picture step's position. Returns false on failure or when stopped,
// and the pictures are then skipped.
bool VideoDecoder::DecodeAudio() {
    if (!mInfo.hasAudio) return true;
    std::string err;
    FormatPtr fmt = OpenInput(mPath, err);
    if (!fmt) return Fail(err), false;
    const int audio = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    // Packets of discarded streams are dropped by the demuxer and not handed out.
    for (unsigned i = 0; i < fmt->nb_streams; ++i)
        if (static_cast<int>(i) != audio) fmt->streams[i]->discard = AVDISCARD_ALL;
    CodecPtr dec = OpenCodec(fmt->streams[audio], err);
    if (!dec) return Fail("the sound of '" + mPath + "': " + err), false;

    SwrContext* rawSwr = nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (swr_alloc_set_opts2(&rawSwr, &stereo, AV_SAMPLE_FMT_S16, kAudioRate, &dec->ch_layout, dec->sample_fmt, dec->sample_rate, 0,
                            nullptr) < 0 ||
        swr_init(rawSwr) < 0) {
        swr_free(&rawSwr);
        return Fail("the sound of '" + mPath + "' cannot be resampled"), false;
    }
    std::unique_ptr<SwrContext, SwrFree> swr(rawSwr);

    // Leaves room for the header, which can be written only once the amount of sound is known.
    std::vector<std::uint8_t> wav(44);
    auto append = [&](const std::uint8_t** pIn, int pInSamples) {
        // This is an upper bound that counts samples still held in the resampler. The buffer grows
        // by that much and is then cut to what really came out, at 4 bytes per stereo sample: 1024
        // samples at 48 kHz become about 941 at 44.1 kHz.
        const int room = swr_get_out_samples(swr.get(), pInSamples);
        if (room <= 0) return;
        const std::size_t at = wav.size();
        wav.resize(at + static_cast<std::size_t>(room) * 4);
        std::uint8_t* out = wav.data() + at;
        const int got = swr_convert(swr.get(), &out, room, pIn, pInSamples);
        wav.resize(at + static_cast<std::size_t>(std::max(got, 0)) * 4);
    };

    PacketPtr pkt(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    auto drain = [&] {
        // One packet may give several frames or none yet, so frames are taken until the decoder
        // has no more to give.
        while (avcodec_receive_frame(dec.get(), frame.get()) == 0) {
            append(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame.get());
        }
    };
    while (!mStop && av_read_frame(fmt.get(), pkt.get()) >= 0) {
        // A packet the decoder rejects is passed over and reading goes on, so one damaged piece
        // does not lose the rest.
        if (pkt->stream_index == audio && avcodec_send_packet(dec.get(), pkt.get()) >= 0) drain();
        av_packet_unref(pkt.get());
    }
    // An empty packet tells the decoder the input has ended, so it gives up the frames it still
    // holds. The null append after it does the same for the resampler; without them the end of the
    // sound would be cut.
    avcodec_send_packet(dec.get(), nullptr);
    drain();
    append(nullptr, 0);
    WriteWavHeader(wav, static_cast<std::uint32_t>(wav.size() - 44));
    // Stored before the state turns Ready, which is when TakeAudioWav starts handing it out.
    mAudioWav = std::move(wav);
    return !mStop;
}

// Fills the ring until the file ends or the decoder is stopped, sleeping whenever no slot is free.
// That wait is what keeps it from running more than a few pictures ahead of the player.
void VideoDecoder::DecodePictures() {
    std::string err;
    FormatPtr fmt = OpenInput(mPath, err);
    if (!fmt) return Fail(err);
    const int video = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    for (unsigned i = 0; i < fmt->nb_streams; ++i)
        if (static_cast<int>(i) != video) fmt->streams[i]->discard = AVDISCARD_ALL;
    const AVStream* stream = fmt->streams[video];
    CodecPtr dec = OpenCodec(stream, err);
    if (!dec) return Fail("the picture of '" + mPath + "': " + err);

    const double timeBase = av_q2d(stream->time_base);
    const std::int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    const AVRational rate = av_guess_frame_rate(fmt.get(), const_cast<AVStream*>(stream), nullptr);
    // The time between pictures, used only for those without a timestamp; 25 a second is assumed
    // when the rate is unknown.
    const double step = rate.num > 0 && rate.den > 0 ? 1.0 / av_q2d(rate) : 1.0 / 25;
    std::unique_ptr<SwsContext, SwsFree> sws;
    // One step before zero, so that a first picture without a timestamp lands at 0.
    double lastPts = -step;
    bool first = true;

    auto emit = [&](AVFrame* pFrame) -> bool {
        // The cached call keeps the scaler while size and format stay the same, and otherwise
        // frees it and makes another, so a picture size that changes midway still works. It takes
        // over the old pointer, hence release and then reset.
        sws.reset(sws_getCachedContext(sws.release(), pFrame->width, pFrame->height, static_cast<AVPixelFormat>(pFrame->format),
                                       mInfo.frameWidth, mInfo.frameHeight, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!sws) return false;
        int slot = -1;
        {
            std::unique_lock lk(mLock);
            // Stopping also ends the wait; otherwise the destructor would join a worker asleep on
            // a full ring.
            mSlotFreed.wait(lk, [&] { return mStop || std::find(mSlots.begin(), mSlots.end(), Slot::Free) != mSlots.end(); });
            if (mStop) return false;
            // The lock is dropped before scaling so the main thread never waits for it. The slot
            // still reads Free meanwhile, but no other thread fills slots.
            slot = static_cast<int>(std::find(mSlots.begin(), mSlots.end(), Slot::Free) - mSlots.begin());
        }
        // Only this thread writes Free slots; the main thread reads Ready and Shown ones.
        Frame& out = mFrames[slot];
        const std::int64_t ts = pFrame->best_effort_timestamp;
        // Times count from the stream's start: with a time base of 1/90000 and a start of 126000,
        // timestamp 129600 gives 3600 / 90000 = 0.04 seconds.
        out.pts = ts != AV_NOPTS_VALUE ? static_cast<double>(ts - start) * timeBase : lastPts + step;
        lastPts = out.pts;
        std::uint8_t* dst[1] = {out.rgba.data()};
        const int stride[1] = {mInfo.frameWidth * 4};
        sws_scale(sws.get(), pFrame->data, pFrame->linesize, 0, pFrame->height, dst, stride);
        {
            std::lock_guard lk(mLock);
            // Marked only once time and pixels are complete, since AcquireFrame may pick the slot
            // as soon as the lock is released.
            mSlots[slot] = Slot::Ready;
        }
        // The release store after the first picture also makes mInfo and the sound, written
        // earlier without a lock, visible to a thread that sees Ready.
        if (first) {
            first = false;
            mState.store(State::Ready, std::memory_order_release);
        }
        return true;
    };

    PacketPtr pkt(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    bool going = true;
    auto drain = [&] {
        while (going && avcodec_receive_frame(dec.get(), frame.get()) == 0) {
            going = emit(frame.get());
            av_frame_unref(frame.get());
        }
    };
    while (going && !mStop && av_read_frame(fmt.get(), pkt.get()) >= 0) {
        if (pkt->stream_index == video && avcodec_send_packet(dec.get(), pkt.get()) >= 0) drain();
        av_packet_unref(pkt.get());
    }
    // Decoders hold pictures back to put them in display order, so the last ones appear only after
    // this flush. A stopped decoder skips it.
    if (going && !mStop) {
        avcodec_send_packet(dec.get(), nullptr);
        drain();
    }
    // Has to come before the lock below: Fail takes mLock itself, and the mutex cannot be locked
    // twice by one thread.
    if (first) return Fail(mStop ? "stopped" : "'" + mPath + "' holds no picture that decodes");
    std::lock_guard lk(mLock);
    mDecodedAll = true;
}

} // namespace Eng

// What the decoder calls once the module is loaded (its worker thread, never the frame loop).
extern "C" __attribute__((visibility("default"))) void LorqVideoDecoderRun(Eng::VideoDecoder& pDecoder) {
    // libav would print to stderr from the worker; failures reach the player as error().
    static std::once_flag sQuiet;
    // The level is shared by all of libav in the process, and several decoders' workers may arrive
    // here at once.
    std::call_once(sQuiet, [] { av_log_set_level(AV_LOG_QUIET); });
    // Each step reports its own failure through Fail, so nothing is left to do here but stop.
    if (!pDecoder.Open()) return;
    if (!pDecoder.DecodeAudio()) return;
    pDecoder.DecodePictures();
}
