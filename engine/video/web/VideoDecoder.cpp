// The decoder's state (target size, frame ring) has no use without libav; the class stays the
// desktop's, so its unused fields are expected here.
#pragma clang diagnostic ignored "-Wunused-private-field"
#include "engine/video/VideoDecoder.h"

// The browser build leaves libav out: every video fails to open with one reason, which the player
// reports like any broken file (the fallback video ad then has nothing to show).
namespace Eng {

VideoDecoder::VideoDecoder(std::string pPath, int pTargetWidth, int pTargetHeight, bool pStretch)
    : mPath(std::move(pPath)), mTargetWidth(pTargetWidth), mTargetHeight(pTargetHeight), mStretch(pStretch) {
    Fail("video decoding (libav) is not part of the web build: " + mPath);
}

VideoDecoder::~VideoDecoder() = default;

std::vector<std::uint8_t> VideoDecoder::TakeAudioWav() { return {}; }

const VideoDecoder::Frame* VideoDecoder::AcquireFrame(double /*pTime*/) { return nullptr; }

bool VideoDecoder::finished() { return true; }

void VideoDecoder::Run() {}
bool VideoDecoder::Open() { return false; }
bool VideoDecoder::DecodeAudio() { return false; }
void VideoDecoder::DecodePictures() {}

} // namespace Eng
