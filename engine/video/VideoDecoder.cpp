#include "engine/video/VideoDecoder.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace Eng {

namespace {

using DecodeEntry = void (*)(VideoDecoder&);

// The libav module: beside the executable in a build tree, in the library folder beside the
// program's folder once installed, else wherever the loader looks. Loaded once, by the first decoder's worker; null (with the
// loader's reason) when it cannot be.
DecodeEntry LoadLibavModule(std::string& pWhy) {
    static std::once_flag sOnce;
    static DecodeEntry sEntry = nullptr;
    static std::string sWhy;
    std::call_once(sOnce, [] {
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        std::vector<std::string> candidates;
        if (!ec) {
            candidates.push_back((exe.parent_path() / LORQ_VIDEO_MODULE).string());
            candidates.push_back((exe.parent_path() / LORQ_VIDEO_MODULE_INSTALLED).lexically_normal().string());
        }
        candidates.push_back(LORQ_VIDEO_MODULE);
        for (const std::string& path : candidates) {
            if (path.find('/') != std::string::npos && !std::filesystem::exists(path, ec)) continue;
            void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!module) {
                sWhy = dlerror();
                continue;
            }
            sEntry = reinterpret_cast<DecodeEntry>(dlsym(module, "LorqVideoDecoderRun"));
            if (sEntry) return;
            sWhy = std::string(LORQ_VIDEO_MODULE) + " has no decoder entry";
        }
        if (sWhy.empty()) sWhy = std::string(LORQ_VIDEO_MODULE) + " is not installed";
    });
    pWhy = sWhy;
    return sEntry;
}

} // namespace

VideoDecoder::VideoDecoder(std::string pPath, int pTargetWidth, int pTargetHeight, bool pStretch)
    : mPath(std::move(pPath)), mTargetWidth(pTargetWidth), mTargetHeight(pTargetHeight), mStretch(pStretch) {
    mWorker = std::thread([this] { Run(); });
}

VideoDecoder::~VideoDecoder() {
    mStop = true;
    { std::lock_guard lk(mLock); }
    mSlotFreed.notify_all();
    if (mWorker.joinable()) mWorker.join();
}

std::vector<std::uint8_t> VideoDecoder::TakeAudioWav() {
    if (state() != State::Ready) return {};
    return std::move(mAudioWav);
}

const VideoDecoder::Frame* VideoDecoder::AcquireFrame(double pTime) {
    std::lock_guard lk(mLock);
    int due = -1;
    for (int i = 0; i < kRingSize; ++i)
        if (mSlots[i] == Slot::Ready && mFrames[i].pts <= pTime && (due < 0 || mFrames[i].pts > mFrames[due].pts)) due = i;
    if (due < 0) return nullptr;
    for (int i = 0; i < kRingSize; ++i)
        if (i != due && (mSlots[i] == Slot::Shown || (mSlots[i] == Slot::Ready && mFrames[i].pts < mFrames[due].pts)))
            mSlots[i] = Slot::Free;
    mSlots[due] = Slot::Shown;
    mSlotFreed.notify_one();
    return &mFrames[due];
}

bool VideoDecoder::finished() {
    std::lock_guard lk(mLock);
    return mDecodedAll && std::none_of(mSlots.begin(), mSlots.end(), [](Slot s) { return s == Slot::Ready; });
}

void VideoDecoder::Run() {
    std::string why;
    DecodeEntry decode = LoadLibavModule(why);
    if (!decode) return Fail("video decoding is unavailable: " + why);
    decode(*this);
}

} // namespace Eng
