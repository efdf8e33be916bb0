/*
 * Runs the player's side of decoding: it starts and stops the worker and hands out frames from the
 * ring. Slots go from Free to Ready in the worker, then to Shown and back to Free here, under
 * mLock.
 */
#include "engine/video/VideoDecoder.h"

#include "engine/video/LibavModule.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Eng {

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
    // With frames at 0.00, 0.04, 0.08 and 0.12 ready and pTime 0.09, 0.08 is chosen, the two older
    // ones are freed and 0.12 waits.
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
    using DecodeEntry = void (*)(VideoDecoder&);
    std::string why;
    auto decode = reinterpret_cast<DecodeEntry>(LibavModule::Find("LorqVideoDecoderRun", why));
    if (!decode) return Fail("video decoding is unavailable: " + why);
    decode(*this);
}

} // namespace Eng
