/*
 * Checks a recording request, then passes the work to a backend made by the video module on the
 * first request that passes the checks. A request turned down here is kept in mRefusal, which
 * takes precedence over the backend's own state until the next Open clears it. Before a backend
 * exists, the calls do nothing or return empty results.
 */
#include "engine/video/VideoEncoder.h"

#include "engine/video/LibavModule.h"
#include "engine/video/VideoEncoderBackend.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace Eng {

VideoEncoder::VideoEncoder() = default;
VideoEncoder::~VideoEncoder() = default; // the backend abandons a recording still open

// Returns an empty string when the path will do. Case is ignored, so "Clip.MP4" passes.
std::string VideoEncoder::PathFault(const std::string& pPath) {
    std::string ext = std::filesystem::path(pPath).extension().string();
    // tolower is undefined for negative values, which a plain char outside ASCII can have, hence
    // the cast.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".mp4") return "";
    return "\"" + pPath + "\" names no video kind this writes: end it in .mp4";
}

bool VideoEncoder::Open(const std::string& pPath, const Options& pOptions) {
    if (isOpen()) Abandon();
    mPath = pPath;
    mRefusal.clear();
    Options options = pOptions;
    // Clearing the lowest bit rounds down to even: 1281 becomes 1280, and 1 becomes 0, which is
    // refused below.
    options.width &= ~1;
    options.height &= ~1;
    auto refuse = [this](std::string pWhy) {
        mRefusal = std::move(pWhy);
        return false;
    };
    if (std::string fault = PathFault(pPath); !fault.empty()) return refuse(fault);
    if (options.width <= 0 || options.height <= 0 || options.fps <= 0) return refuse("no picture size or rate to record at");
    // With an error code this does not throw; a path that does not exist yet simply counts as no
    // folder.
    if (std::error_code ec; std::filesystem::is_directory(pPath, ec)) return refuse(pPath + " is a folder");
    // The backend is kept and used again for later recordings.
    if (!mBackend) {
        using CreateEntry = VideoEncoderBackend* (*)();
        std::string why;
        auto create = reinterpret_cast<CreateEntry>(LibavModule::Find("LorqVideoEncoderCreate", why));
        if (!create) return refuse("video encoding is unavailable: " + why);
        mBackend.reset(create());
        if (!mBackend) return refuse("video encoding is unavailable: out of memory");
    }
    return mBackend->Open(pPath, options);
}

bool VideoEncoder::AddPicture(const std::uint8_t* pRgba, int pStride) { return mBackend && mBackend->AddPicture(pRgba, pStride); }

void VideoEncoder::AddSound(std::span<const std::int16_t> pInterleaved) {
    if (mBackend) mBackend->AddSound(pInterleaved);
}

// The refusal is tested first because a backend from an earlier recording may still be there.
bool VideoEncoder::Finish() { return mRefusal.empty() && mBackend && mBackend->Finish(); }

void VideoEncoder::Abandon() {
    if (mBackend) mBackend->Abandon();
}

bool VideoEncoder::isOpen() const { return mRefusal.empty() && mBackend && mBackend->isOpen(); }

bool VideoEncoder::failed() const { return !mRefusal.empty() || (mBackend && mBackend->failed()); }

std::string VideoEncoder::error() const {
    if (!mRefusal.empty() || !mBackend) return mRefusal;
    return mBackend->error();
}

const std::string& VideoEncoder::codecs() const {
    // A reference is returned, so the empty answer must outlive the call.
    static const std::string sNone;
    return mBackend ? mBackend->codecs() : sNone;
}

const std::string& VideoEncoder::soundNote() const {
    static const std::string sNone;
    return mBackend ? mBackend->soundNote() : sNone;
}

VideoEncoder::Stats VideoEncoder::stats() const { return mBackend ? mBackend->stats() : Stats{}; }

} // namespace Eng
