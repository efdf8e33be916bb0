#include "engine/video/VideoEncoder.h"

// The browser build leaves libav out: a recording fails to open with one reason.
namespace Eng {

struct VideoEncoder::Codec {};

VideoEncoder::VideoEncoder() = default;
VideoEncoder::~VideoEncoder() = default;

std::string VideoEncoder::PathFault(const std::string& /*pPath*/) { return ""; }

bool VideoEncoder::Open(const std::string& pPath, const Options& /*pOptions*/) {
    mPath = pPath;
    mError = "video recording (libav) is not part of the web build";
    mFailed = true;
    return false;
}

bool VideoEncoder::AddPicture(const std::uint8_t* /*pRgba*/, int /*pStride*/) { return false; }
void VideoEncoder::AddSound(std::span<const std::int16_t> /*pInterleaved*/) {}
bool VideoEncoder::Finish() { return false; }
void VideoEncoder::Abandon() {}
std::string VideoEncoder::error() const { return mError; }
VideoEncoder::Stats VideoEncoder::stats() const { return {}; }

} // namespace Eng
