// Audio clip assets: the header check, then the mixer's decoder on what passes it.
#include <cstdint>
#include <span>
#include <string>

#include "engine/assets/AssetDecoder.h"
#include "engine/assets/AssetError.h"
#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzHost.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // False starts the engine alone, without the framework's startup hook.
    LorqFuzz::Boot(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    const std::string bytes(reinterpret_cast<const char*>(pData), pSize);
    int channels = 0, rate = 0, samples = 0;
    try {
        Eng::AssetDecoder::CheckAudio("clip", bytes, channels, rate, samples);
    } catch (const Eng::AssetError&) {
        // A refused header is a normal outcome and ends the run.
        return 0;
    }
    // Stands outside the try block, so an exception from decoding a clip that passed the check
    // escapes the harness.
    auto clip = Eng::AudioClip::Decode("clip", std::span(pData, pSize));
    return 0;
}
