#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/video/VideoEncoder.h"

namespace Eng {

// The libav half of VideoEncoder, which the video module makes (engine/video/VideoEncoderLibav.cpp).
// VideoEncoder has checked the path and the sizes before Open; the rest is as VideoEncoder says.
class VideoEncoderBackend {
public:
    virtual ~VideoEncoderBackend() = default;

    virtual bool Open(const std::string& pPath, const VideoEncoder::Options& pOptions) = 0;
    virtual bool AddPicture(const std::uint8_t* pRgba, int pStride) = 0;
    virtual void AddSound(std::span<const std::int16_t> pInterleaved) = 0;
    virtual bool Finish() = 0;
    virtual void Abandon() = 0;

    virtual bool isOpen() const = 0;
    virtual bool failed() const = 0;
    virtual std::string error() const = 0;
    virtual const std::string& codecs() const = 0;
    virtual const std::string& soundNote() const = 0;
    virtual VideoEncoder::Stats stats() const = 0;
};

} // namespace Eng

// The module's factory: a new, closed encoder, or null when out of memory.
extern "C" Eng::VideoEncoderBackend* LorqVideoEncoderCreate();
