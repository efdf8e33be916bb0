// The libav half of VideoEncoder: the encoders, the MP4 writer and the worker that feeds them.
// Built into the video module, so a run that records nothing never maps libav.
#include "engine/video/VideoEncoderBackend.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace Eng {

namespace {

std::string AvError(int pCode) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(pCode, buf, sizeof buf);
    return buf;
}

std::int64_t ThreadCpuNanos() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Seconds of sound a slot holds before it grows: far more than one picture's share.
constexpr std::size_t kSoundReserve = VideoEncoder::kSoundRate * VideoEncoder::kSoundChannels;

class LibavVideoEncoder final : public VideoEncoderBackend {
public:
    using Options = VideoEncoder::Options;
    using Stats = VideoEncoder::Stats;
    static constexpr int kSoundChannels = VideoEncoder::kSoundChannels;
    static constexpr int kSoundRate = VideoEncoder::kSoundRate;
    static constexpr int kSlots = VideoEncoder::kSlots;

    ~LibavVideoEncoder() override;

    bool Open(const std::string& pPath, const Options& pOptions) override;
    bool AddPicture(const std::uint8_t* pRgba, int pStride) override;
    void AddSound(std::span<const std::int16_t> pInterleaved) override;
    bool Finish() override;
    void Abandon() override;

    bool isOpen() const override { return mOpen; }
    bool failed() const override { return mFailed.load(std::memory_order_acquire); }
    std::string error() const override;
    const std::string& codecs() const override { return mCodecs; }
    const std::string& soundNote() const override { return mSoundNote; }
    Stats stats() const override;

private:
    struct Slot {
        std::vector<std::uint8_t> rgba; // width × height × 4, rows top first
        std::vector<std::int16_t> sound;
        bool picture = false;
        bool last = false;
    };
    struct Codec; // the libav state, touched by the worker only once Open has returned

    void Queue(Slot& pSlot);
    Slot& WaitForFreeSlot();
    void Run();
    bool Encode(Slot& pSlot);
    // Keeps the first reason; the worker shows the failure once the file is gone.
    void NoteFailure(std::string pWhy);
    void StopWorker();
    void RemoveTemporary();

    std::string mPath, mTemporary;
    std::atomic<bool> mMadeTemporary{false};
    Options mOptions;
    bool mOpen = false;
    std::string mCodecs, mSoundNote;
    std::unique_ptr<Codec> mCodec;

    mutable std::mutex mLock;
    std::condition_variable mQueued, mFreed;
    std::array<Slot, kSlots> mSlots;
    int mHead = 0, mTail = 0, mCount = 0; // the worker takes at mHead, the caller fills at mTail
    bool mStop = false;
    std::vector<std::int16_t> mStagedSound; // handed in since the last picture
    std::atomic<bool> mFailed{false};
    std::string mError;
    std::atomic<std::int64_t> mPictures{0}, mEncoded{0}, mEncodeNanos{0}, mWaitNanos{0}, mSoundFrames{0};
    std::thread mWorker;
};

struct LibavVideoEncoder::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    std::int64_t nextPicture = 0;
    std::int64_t nextSample = 0; // pts of the sound frame being filled
    int soundFill = 0;           // samples in it so far

    ~Codec() {
        av_packet_free(&packet);
        av_frame_free(&picture);
        av_frame_free(&sound);
        sws_freeContext(scaler);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Sends pFrame (null: the end) and writes every packet the encoder has ready.
    int SendAndWrite(AVCodecContext* pContext, AVStream* pStream, AVFrame* pFrame) {
        int rc = avcodec_send_frame(pContext, pFrame);
        if (rc < 0) return rc;
        for (;;) {
            rc = avcodec_receive_packet(pContext, packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return 0;
            if (rc < 0) return rc;
            // A picture lasts one frame; libx264 leaves that unsaid, and the last one would last none.
            if (packet->duration == 0 && pContext->codec_type == AVMEDIA_TYPE_VIDEO) packet->duration = 1;
            av_packet_rescale_ts(packet, pContext->time_base, pStream->time_base);
            packet->stream_index = pStream->index;
            rc = av_interleaved_write_frame(format, packet); // takes the packet's data, leaves it blank
            if (rc < 0) return rc;
        }
    }
};

LibavVideoEncoder::~LibavVideoEncoder() {
    if (mOpen) Abandon();
}

bool LibavVideoEncoder::Open(const std::string& pPath, const Options& pOptions) {
    if (mOpen) Abandon();
    mPath = pPath;
    mTemporary = pPath + ".tmp";
    mMadeTemporary = false;
    mOptions = pOptions; // the path and sizes are VideoEncoder's to check
    mError.clear();
    mFailed = false;
    auto refuse = [this](std::string pWhy) {
        mCodec.reset();
        RemoveTemporary();
        mError = std::move(pWhy);
        mFailed = true;
        return false;
    };
    // libav's notes (encoder settings, the second pass of the index) are not the game's to print.
    if (av_log_get_level() > AV_LOG_ERROR) av_log_set_level(AV_LOG_ERROR);
    mCodec = std::make_unique<Codec>();
    Codec& c = *mCodec;
    // The "file:" protocol alone: a name like "http://..." or "pipe:1.mp4" stays a file name.
    const std::string url = "file:" + mTemporary;
    if (int rc = avformat_alloc_output_context2(&c.format, nullptr, "mp4", url.c_str()); rc < 0 || !c.format)
        return refuse("no MP4 writer in this libavformat (" + AvError(rc) + ")");
    c.format->protocol_whitelist = av_strdup("file");

    // Pictures: H.264 where libavcodec has it (Debian's links libx264), else MPEG-4 Part 2.
    const AVCodec* videoCodec = avcodec_find_encoder_by_name("libx264");
    if (!videoCodec) videoCodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!videoCodec) return refuse("this libavcodec has no H.264 or MPEG-4 encoder");
    c.video = avcodec_alloc_context3(videoCodec);
    if (!c.video) return refuse("out of memory");
    AVCodecContext& v = *c.video;
    v.width = mOptions.width;
    v.height = mOptions.height;
    v.time_base = {1, mOptions.fps};
    v.framerate = {mOptions.fps, 1};
    v.pix_fmt = AV_PIX_FMT_YUV420P;
    v.gop_size = mOptions.fps * 5; // a key frame every five seconds to seek to
    v.color_range = AVCOL_RANGE_MPEG;
    v.colorspace = AVCOL_SPC_BT709;
    v.color_primaries = AVCOL_PRI_BT709;
    v.color_trc = AVCOL_TRC_BT709;
    v.thread_count = 1; // one encoder thread: the same bytes for the same input, one core busy
    if (c.format->oformat->flags & AVFMT_GLOBALHEADER) v.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (videoCodec->id == AV_CODEC_ID_H264) {
        // The fastest preset: about 5 ms of one core a 720 x 1280 picture (bench/VideoBench), at
        // about 23 MB for a minute of play; "veryfast" writes a third of that in about twice the time.
        av_opt_set(v.priv_data, "preset", "ultrafast", 0);
        av_opt_set(v.priv_data, "crf", "23", 0);
    } else {
        v.flags |= AV_CODEC_FLAG_QSCALE;
        v.global_quality = FF_QP2LAMBDA * 3;
    }
    if (int rc = avcodec_open2(c.video, videoCodec, nullptr); rc < 0)
        return refuse(std::string("cannot start the ") + videoCodec->name + " encoder: " + AvError(rc));
    c.videoStream = avformat_new_stream(c.format, nullptr);
    if (!c.videoStream || avcodec_parameters_from_context(c.videoStream->codecpar, c.video) < 0) return refuse("out of memory");
    c.videoStream->time_base = v.time_base;
    mCodecs = std::string(avcodec_get_name(videoCodec->id)) + " (" + videoCodec->name + ")";

    // Sound: libavcodec's own AAC encoder; without one the video is silent, and says so.
    mSoundNote.clear();
    if (mOptions.sound) {
        const AVCodec* audioCodec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!audioCodec) {
            mOptions.sound = false;
            mSoundNote = "this libavcodec has no AAC encoder";
        } else {
            c.audio = avcodec_alloc_context3(audioCodec);
            if (!c.audio) return refuse("out of memory");
            AVCodecContext& a = *c.audio;
            a.sample_fmt = AV_SAMPLE_FMT_FLTP;
            a.sample_rate = kSoundRate;
            av_channel_layout_default(&a.ch_layout, kSoundChannels);
            a.bit_rate = 128000;
            a.time_base = {1, kSoundRate};
            if (c.format->oformat->flags & AVFMT_GLOBALHEADER) a.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
            if (int rc = avcodec_open2(c.audio, audioCodec, nullptr); rc < 0)
                return refuse(std::string("cannot start the ") + audioCodec->name + " encoder: " + AvError(rc));
            c.audioStream = avformat_new_stream(c.format, nullptr);
            if (!c.audioStream || avcodec_parameters_from_context(c.audioStream->codecpar, c.audio) < 0) return refuse("out of memory");
            c.audioStream->time_base = a.time_base;
            c.sound = av_frame_alloc();
            if (!c.sound) return refuse("out of memory");
            c.sound->format = a.sample_fmt;
            c.sound->sample_rate = a.sample_rate;
            c.sound->nb_samples = a.frame_size > 0 ? a.frame_size : 1024;
            if (av_channel_layout_copy(&c.sound->ch_layout, &a.ch_layout) < 0 || av_frame_get_buffer(c.sound, 0) < 0)
                return refuse("out of memory");
            mCodecs += std::string(", ") + audioCodec->name;
        }
    }

    // The picture the worker converts each RGBA frame into, and the conversion: sRGB full range
    // to BT.709 limited range, as the stream is tagged.
    c.picture = av_frame_alloc();
    c.packet = av_packet_alloc();
    if (!c.picture || !c.packet) return refuse("out of memory");
    c.picture->format = v.pix_fmt;
    c.picture->width = v.width;
    c.picture->height = v.height;
    if (av_frame_get_buffer(c.picture, 0) < 0) return refuse("out of memory");
    c.scaler = sws_getContext(v.width, v.height, AV_PIX_FMT_RGBA, v.width, v.height, v.pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!c.scaler) return refuse("no RGBA to YUV conversion in this libswscale");
    sws_setColorspaceDetails(c.scaler, sws_getCoefficients(SWS_CS_DEFAULT), 1, sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);

    AVDictionary* io = nullptr;
    av_dict_set(&io, "protocol_whitelist", "file", 0);
    const int opened = avio_open2(&c.format->pb, url.c_str(), AVIO_FLAG_WRITE, nullptr, &io);
    av_dict_free(&io);
    if (opened < 0) return refuse("cannot write " + mTemporary + ": " + AvError(opened));
    mMadeTemporary = true;
    // The index first, so players can start before the whole file has arrived.
    AVDictionary* header = nullptr;
    av_dict_set(&header, "movflags", "+faststart", 0);
    const int written = avformat_write_header(c.format, &header);
    av_dict_free(&header);
    if (written < 0) return refuse("cannot write " + mTemporary + ": " + AvError(written));

    for (Slot& slot : mSlots) {
        slot.rgba.assign(static_cast<std::size_t>(mOptions.width) * mOptions.height * 4, 0);
        slot.sound.clear();
        slot.sound.reserve(kSoundReserve);
        slot.picture = slot.last = false;
    }
    mStagedSound.clear();
    mStagedSound.reserve(kSoundReserve);
    mHead = mTail = mCount = 0;
    mStop = false;
    mPictures = mEncoded = mEncodeNanos = mWaitNanos = mSoundFrames = 0;
    mOpen = true;
    mWorker = std::thread([this] { Run(); });
    return true;
}

LibavVideoEncoder::Slot& LibavVideoEncoder::WaitForFreeSlot() {
    std::unique_lock lock(mLock);
    if (mCount == kSlots) {
        const auto start = std::chrono::steady_clock::now();
        mFreed.wait(lock, [this] { return mCount < kSlots; });
        mWaitNanos += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    }
    return mSlots[static_cast<std::size_t>(mTail)];
}

void LibavVideoEncoder::Queue(Slot& pSlot) {
    // The sound handed in since the last picture travels with this slot; the slot's old buffer
    // (already encoded) becomes the next staging buffer, so neither is reallocated.
    pSlot.sound.clear();
    pSlot.sound.swap(mStagedSound);
    {
        std::lock_guard lock(mLock);
        mTail = (mTail + 1) % kSlots;
        ++mCount;
    }
    mQueued.notify_one();
}

bool LibavVideoEncoder::AddPicture(const std::uint8_t* pRgba, int pStride) {
    if (!mOpen || failed() || !pRgba) return false;
    Slot& slot = WaitForFreeSlot();
    const std::size_t row = static_cast<std::size_t>(mOptions.width) * 4;
    for (int y = 0; y < mOptions.height; ++y)
        std::memcpy(slot.rgba.data() + static_cast<std::size_t>(y) * row, pRgba + static_cast<std::size_t>(y) * pStride, row);
    slot.picture = true;
    slot.last = false;
    Queue(slot);
    ++mPictures;
    return !failed();
}

void LibavVideoEncoder::AddSound(std::span<const std::int16_t> pInterleaved) {
    if (!mOpen || !mOptions.sound) return;
    mStagedSound.insert(mStagedSound.end(), pInterleaved.begin(), pInterleaved.end());
    mSoundFrames += static_cast<std::int64_t>(pInterleaved.size() / kSoundChannels);
}

bool LibavVideoEncoder::Finish() {
    if (!mOpen) return false;
    Slot& slot = WaitForFreeSlot();
    slot.picture = false;
    slot.last = true;
    Queue(slot);
    mWorker.join();
    mOpen = false;
    mCodec.reset(); // closes the file
    if (failed()) {
        RemoveTemporary();
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(mTemporary, mPath, ec);
    if (ec) {
        RemoveTemporary();
        NoteFailure("cannot move " + mTemporary + " to " + mPath + ": " + ec.message());
        mFailed = true;
        return false;
    }
    mMadeTemporary = false; // it is the video now
    return true;
}

void LibavVideoEncoder::Abandon() {
    StopWorker();
    mOpen = false;
    mCodec.reset();
    RemoveTemporary();
}

void LibavVideoEncoder::StopWorker() {
    {
        std::lock_guard lock(mLock);
        mStop = true;
    }
    mQueued.notify_one();
    if (mWorker.joinable()) mWorker.join();
}

void LibavVideoEncoder::RemoveTemporary() {
    // Only a file this recording made: a name refused at Open may share another file's name.
    std::error_code ec;
    if (mMadeTemporary.exchange(false)) std::filesystem::remove(mTemporary, ec);
}

void LibavVideoEncoder::NoteFailure(std::string pWhy) {
    std::lock_guard lock(mLock);
    if (mError.empty()) mError = std::move(pWhy); // the first reason is the one worth telling
}

std::string LibavVideoEncoder::error() const {
    std::lock_guard lock(mLock);
    return mError;
}

LibavVideoEncoder::Stats LibavVideoEncoder::stats() const {
    return {.pictures = mPictures.load(),
            .encoded = mEncoded.load(),
            .encodeSeconds = static_cast<double>(mEncodeNanos.load()) / 1e9,
            .waitSeconds = static_cast<double>(mWaitNanos.load()) / 1e9,
            .soundFrames = mSoundFrames.load()};
}

void LibavVideoEncoder::Run() {
    for (;;) {
        Slot* slot = nullptr;
        {
            std::unique_lock lock(mLock);
            mQueued.wait(lock, [this] { return mCount > 0 || mStop; });
            if (mStop) return;
            slot = &mSlots[static_cast<std::size_t>(mHead)];
        }
        const std::int64_t start = ThreadCpuNanos();
        // After a failure the slots still drain, so the caller never waits for ever. The file
        // goes before the failure shows, so no caller ever sees a failed recording's file.
        if (!failed() && !Encode(*slot)) {
            avio_closep(&mCodec->format->pb);
            RemoveTemporary();
            mFailed.store(true, std::memory_order_release);
        }
        mEncodeNanos += ThreadCpuNanos() - start;
        const bool last = slot->last;
        if (slot->picture) ++mEncoded;
        {
            std::lock_guard lock(mLock);
            mHead = (mHead + 1) % kSlots;
            --mCount;
        }
        mFreed.notify_one();
        if (last) return;
    }
}

bool LibavVideoEncoder::Encode(Slot& pSlot) {
    Codec& c = *mCodec;
    auto fail = [this](const std::string& pWhat, int pCode) {
        NoteFailure("cannot write " + mTemporary + ": " + pWhat + ": " + AvError(pCode));
        return false;
    };
    if (c.audio) {
        // Interleaved 16-bit into the encoder's planar float frames, one full frame at a time.
        AVFrame& frame = *c.sound;
        const std::size_t frames = pSlot.sound.size() / kSoundChannels;
        for (std::size_t i = 0; i < frames; ++i) {
            if (c.soundFill == 0 && av_frame_make_writable(&frame) < 0) return fail("sound", AVERROR(ENOMEM));
            for (int ch = 0; ch < kSoundChannels; ++ch)
                reinterpret_cast<float*>(frame.data[ch])[c.soundFill] = pSlot.sound[i * kSoundChannels + ch] / 32768.0f;
            if (++c.soundFill < frame.nb_samples) continue;
            frame.pts = c.nextSample;
            c.nextSample += frame.nb_samples;
            c.soundFill = 0;
            if (int rc = c.SendAndWrite(c.audio, c.audioStream, &frame); rc < 0) return fail("sound", rc);
        }
    }
    if (pSlot.picture) {
        AVFrame& frame = *c.picture;
        if (av_frame_make_writable(&frame) < 0) return fail("picture", AVERROR(ENOMEM));
        const std::uint8_t* source[1] = {pSlot.rgba.data()};
        const int stride[1] = {mOptions.width * 4};
        sws_scale(c.scaler, source, stride, 0, mOptions.height, frame.data, frame.linesize);
        frame.pts = c.nextPicture++;
        if (int rc = c.SendAndWrite(c.video, c.videoStream, &frame); rc < 0) return fail("picture", rc);
    }
    if (!pSlot.last) return true;
    if (c.audio) {
        // The last sound frame is padded with silence to the encoder's frame size.
        if (c.soundFill > 0) {
            AVFrame& frame = *c.sound;
            for (int ch = 0; ch < kSoundChannels; ++ch)
                std::fill(reinterpret_cast<float*>(frame.data[ch]) + c.soundFill,
                          reinterpret_cast<float*>(frame.data[ch]) + frame.nb_samples, 0.0f);
            frame.pts = c.nextSample;
            c.soundFill = 0;
            if (int rc = c.SendAndWrite(c.audio, c.audioStream, &frame); rc < 0) return fail("sound", rc);
        }
        if (int rc = c.SendAndWrite(c.audio, c.audioStream, nullptr); rc < 0) return fail("sound", rc);
    }
    if (int rc = c.SendAndWrite(c.video, c.videoStream, nullptr); rc < 0) return fail("picture", rc);
    if (int rc = av_write_trailer(c.format); rc < 0) return fail("the index", rc);
    if (c.format->pb->error < 0) return fail("the index", c.format->pb->error);
    if (int rc = avio_closep(&c.format->pb); rc < 0) return fail("closing", rc);
    return true;
}

} // namespace
} // namespace Eng

extern "C" Eng::VideoEncoderBackend* LorqVideoEncoderCreate() { return new (std::nothrow) Eng::LibavVideoEncoder(); }
