#pragma once
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Eng {
class VideoDecoder;
}
// The libav half's entry (engine/video/VideoDecoderLibav.cpp, a module loaded on first use).
extern "C" void LorqVideoDecoderRun(Eng::VideoDecoder& pDecoder);

namespace Eng {

// Decodes one local video file on its own worker thread, with libav, which the first decoder's
// worker loads. The worker opens the file, decodes the whole sound track into 44.1 kHz 16-bit
// stereo samples, then decodes pictures ahead of the player into a small ring of RGBA frames
// already scaled to their size inside the target.
// The main thread only polls: nothing here waits on decoding except the destructor, which stops
// the worker after the packet it is on.
class VideoDecoder {
public:
    enum class State { Opening, Ready, Failed };

    struct Info {
        double length = 0;                   // seconds
        int width = 0, height = 0;           // the picture as stored
        int frameWidth = 0, frameHeight = 0; // decoded frames: fitted inside the target
        bool hasAudio = false;
    };

    struct Frame {
        double pts = 0;                 // seconds
        std::vector<std::uint8_t> rgba; // frameWidth × frameHeight, top row first
    };

    // pTargetWidth/Height 0: frames keep the stored size; pStretch fills the target instead.
    VideoDecoder(std::string pPath, int pTargetWidth, int pTargetHeight, bool pStretch);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Ready once the file is open, the sound decoded and the first picture waits in the ring.
    State state() const { return mState.load(std::memory_order_acquire); }
    // Valid once Ready (or the reason once Failed).
    const Info& info() const { return mInfo; }
    const std::string& error() const { return mError; }
    // The sound as a WAV file in memory (empty without a sound track); taken once.
    std::vector<std::uint8_t> TakeAudioWav();

    // The newest decoded frame due at pTime, or null when none is due yet. Older frames go back
    // to the worker. The frame stays valid until the next call.
    const Frame* AcquireFrame(double pTime);
    // Every picture has been decoded and handed over.
    bool finished();

    static constexpr int kRingSize = 4;

private:
    friend void ::LorqVideoDecoderRun(VideoDecoder& pDecoder);
    enum class Slot { Free, Ready, Shown };

    void Run();
    bool Open();
    bool DecodeAudio();
    void DecodePictures();
    // Inline: the libav module calls it and links nothing of the engine.
    void Fail(std::string pWhy) {
        {
            std::lock_guard lk(mLock);
            mDecodedAll = true;
        }
        mError = std::move(pWhy);
        mState.store(State::Failed, std::memory_order_release);
    }

    std::string mPath;
    int mTargetWidth, mTargetHeight;
    bool mStretch;

    std::atomic<State> mState{State::Opening};
    Info mInfo;
    std::string mError;
    std::vector<std::uint8_t> mAudioWav;

    std::mutex mLock;
    std::condition_variable mSlotFreed;
    std::array<Frame, kRingSize> mFrames;
    std::array<Slot, kRingSize> mSlots{};
    bool mDecodedAll = false;
    std::atomic<bool> mStop{false};
    std::thread mWorker;
};

} // namespace Eng
