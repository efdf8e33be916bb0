#pragma once
#include <cstdint>
#include <filesystem>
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

} // namespace LorqTest
