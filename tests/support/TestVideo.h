#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace LorqTest {

struct TestVideoOptions {
    int width = 160, height = 90;
    int fps = 10;
    double seconds = 2;
    bool withSound = true; // a 440 Hz tone
};

// Encodes a short MP4 clip (MPEG-4 pictures, AAC sound) with libav. Every frame is filled with one
// color that tells its index: red = 20 × index (mod 256), green 200, blue 40; the left quarter is white.
// Returns false when the clip cannot be written.
bool WriteTestVideo(const std::filesystem::path& pPath, const TestVideoOptions& pOptions = {});
std::vector<std::uint8_t> TestVideoBytes(const TestVideoOptions& pOptions = {});

// What a video file decodes to with libav: every picture and the whole sound track.
struct DecodedVideo {
    std::string error; // empty when the file decoded to its end
    int width = 0, height = 0;
    double fps = 0;                                  // the stream's frame rate
    std::vector<std::array<std::uint8_t, 3>> probes; // per picture, RGB at the probe point
    std::vector<std::uint64_t> hashes;               // per picture, of all its RGBA pixels
    bool hasSound = false;
    int soundRate = 0;
    std::int64_t soundSamples = 0; // per channel
    int soundPeak = 0;             // largest sample, 16-bit scale
};
// pProbeX/Y: a pixel (top-left origin) whose colour is kept for every picture.
DecodedVideo DecodeVideo(const std::filesystem::path& pPath, int pProbeX = 0, int pProbeY = 0);

} // namespace LorqTest
