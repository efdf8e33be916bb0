/*
 * Builds a complete WAV file in memory, a 44-byte header followed by a quiet sine, writing each
 * number low byte first as the format demands.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace LorqTest {

// A mono 16-bit WAV tone of pSeconds.
inline std::string Wav(float pSeconds, int pRate = 8000) {
    const auto samples = static_cast<std::uint32_t>(pSeconds * static_cast<float>(pRate));
    std::string out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(t[i]);
    }; // no string inserts: GCC 12 -O2 warns falsely
    tag("RIFF");
    // This size leaves out the first 8 bytes of the file. One second at 8000 Hz has 16000 data
    // bytes, so 16036 stands here and the whole file has 16044.
    u32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(pRate));
    u32(static_cast<std::uint32_t>(pRate) * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(samples * 2);
    // The step of 0.07 radians is per sample, so the pitch rises with the rate: about 89 Hz at
    // 8000.
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(6000 * std::sin(i * 0.07))));
    return out;
}

inline std::vector<std::uint8_t> WavBytes(float pSeconds, int pRate = 8000) {
    const std::string wav = Wav(pSeconds, pRate);
    return {wav.begin(), wav.end()};
}

} // namespace LorqTest
