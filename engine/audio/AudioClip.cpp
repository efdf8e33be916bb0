#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"

namespace Eng {

AudioClip::AudioClip(std::string pName, Mix_Chunk* pChunk, float pLength) : mName(std::move(pName)), mChunk(pChunk), mLength(pLength) {}

AudioClip::~AudioClip() {
    AudioDevice::ReleaseSamples(*this);
    if (mChunk) Mix_FreeChunk(mChunk); // also safe once the mixer is closed: no channel holds it then
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& pName, std::span<const std::uint8_t> pBytes, float pKnownLength) {
    if (!AudioDevice::EnsureOpen()) {
        Log::Error("Audio: clip '" + pName + "' cannot be decoded: no audio device is open.");
        return nullptr;
    }
    if (pBytes.empty()) {
        Log::Error("Audio: clip '" + pName + "' is empty.");
        return nullptr;
    }
    // Headless runs time their sounds but never mix them (an 80 s piece would be 14 MB of
    // samples), unless a recording mixes them down.
    if (AudioDevice::kind() == AudioDevice::Kind::Null && pKnownLength > 0 && !AudioDevice::hasMixdown())
        return std::shared_ptr<AudioClip>(new AudioClip(pName, nullptr, pKnownLength));
    SDL_RWops* rw = SDL_RWFromConstMem(pBytes.data(), static_cast<int>(pBytes.size()));
    // Closed here rather than by the mixer: on data it cannot decode, it leaves the stream open.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!chunk) {
        Log::Error("Audio: clip '" + pName + "' does not decode: " + Mix_GetError());
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const int bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    const float length = frequency > 0 && bytesPerFrame > 0
        ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerFrame * frequency)
        : 0.0f;
    return std::shared_ptr<AudioClip>(new AudioClip(pName, chunk, length));
}

std::shared_ptr<AudioClip> AudioClip::AtPitch(float pPitch) {
    const int key = static_cast<int>(std::lround(pPitch * 1000));
    if (key == 1000 || key <= 0) return shared_from_this();
    for (const auto& [pitch, clip] : mPitched)
        if (pitch == key) return clip;
    if (!mChunk) { // timed only: the same length as a resampled clip would have
        auto clip = std::shared_ptr<AudioClip>(new AudioClip(mName, nullptr, static_cast<float>(mLength / (key / 1000.0))));
        mPitched.emplace_back(key, clip);
        return clip;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The mixer holds 16-bit samples on every device this engine opens; anything else plays as it is.
    if (!Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS || channels <= 0) return shared_from_this();
    const double step = key / 1000.0;
    const auto* in = reinterpret_cast<const Sint16*>(mChunk->abuf);
    const std::size_t inFrames = mChunk->alen / (sizeof(Sint16) * static_cast<std::size_t>(channels));
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(inFrames) / step);
    if (outFrames == 0) return shared_from_this();
    const std::size_t bytes = outFrames * static_cast<std::size_t>(channels) * sizeof(Sint16);
    auto* out = static_cast<Sint16*>(SDL_malloc(bytes));
    if (!out) return shared_from_this();
    // Linear interpolation: for a few percent either way it is as good as the ear asks.
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto a = static_cast<std::size_t>(at);
        const std::size_t b = std::min(a + 1, inFrames - 1);
        const double frac = at - static_cast<double>(a);
        for (int c = 0; c < channels; ++c) {
            const double va = in[a * channels + c], vb = in[b * channels + c];
            out[i * channels + c] = static_cast<Sint16>(std::lround(va + (vb - va) * frac));
        }
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(bytes));
    if (!chunk) {
        SDL_free(out);
        return shared_from_this();
    }
    chunk->allocated = 1; // Mix_FreeChunk frees the samples with the chunk
    chunk->volume = mChunk->volume;
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(mName, chunk, static_cast<float>(mLength / step)));
    mPitched.emplace_back(key, clip);
    return clip;
}

} // namespace Eng
