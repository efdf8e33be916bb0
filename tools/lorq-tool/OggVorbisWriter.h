#pragma once
#include <string>
#include <vector>

namespace LorqTool {

// Encodes interleaved float samples (-1..1) as an Ogg Vorbis file with libvorbisenc. The stream's
// serial number is fixed, so the same samples always give the same bytes.
class OggVorbisWriter {
public:
    // pQuality: libvorbis's VBR quality, -0.1 (smallest) to 1.0.
    static std::string Encode(const std::vector<float>& pInterleaved, int pChannels, int pRate, float pQuality);
};

} // namespace LorqTool
