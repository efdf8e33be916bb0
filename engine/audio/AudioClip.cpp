#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"

namespace Eng {

AudioClip::AudioClip(std::string pName, Mix_Chunk* pChunk, float pLength)
    : mName(std::move(pName)), mChunk(pChunk), mLength(pLength) {}

AudioClip::~AudioClip() {
    if (mChunk) Mix_FreeChunk(mChunk);  // also safe once the mixer is closed: no channel holds it then
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& pName, std::span<const std::uint8_t> pBytes) {
    if (!AudioDevice::EnsureOpen()) {
        Log::Error("Audio: clip '" + pName + "' cannot be decoded: no audio device is open.");
        return nullptr;
    }
    if (pBytes.empty()) {
        Log::Error("Audio: clip '" + pName + "' is empty.");
        return nullptr;
    }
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

} // namespace Eng
