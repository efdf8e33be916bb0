/*
 * Mixes voices in software up to the loop's current time, on demand and without a thread. Each
 * call that changes a voice or the master volume first mixes everything due under the old
 * settings, so the change takes effect at the current frame. Take does the same, then hands over
 * what has piled up. A voice is free when its chunk is null, and the chunks are borrowed, so
 * Release must come before their samples are freed.
 */
#include "engine/audio/AudioMixdown.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/loop/PlayerLoop.h"

namespace Eng {

namespace {
constexpr std::uint32_t kFrameBytes = AudioMixdown::kChannels * sizeof(std::int16_t);
} // namespace

AudioMixdown::AudioMixdown(double pOrigin) : mOrigin(pOrigin) {
    // A second of sound between two takes before anything grows.
    mPending.reserve(kRate * kChannels);
    mHanded.reserve(kRate * kChannels);
}

std::int64_t AudioMixdown::NowFrame() const {
    // Half a second after the origin is frame 22050; times before the origin count as frame 0.
    return std::max<std::int64_t>(0, std::llround((PlayerLoop::RealTimeNow() - mOrigin) * kRate));
}

void AudioMixdown::MixToNow() {
    const std::int64_t now = NowFrame();
    if (now <= mMixed) return;
    const std::size_t start = mPending.size();
    const auto frames = static_cast<std::size_t>(now - mMixed);
    // The new stretch must be zeroed, because SDL_MixAudioFormat adds to what is there. The write
    // pointer is taken afterwards, as growing may move the buffer.
    mPending.resize(start + frames * kChannels, 0);
    auto* out = reinterpret_cast<Uint8*>(mPending.data() + start);
    for (Voice& voice : mVoices) {
        // A paused voice is skipped without advancing, so it resumes where it stopped.
        if (!voice.chunk || voice.paused) continue;
        // The mixer's own rule: channel volume times the clip's, times the master volume.
        const int volume = voice.volume * voice.chunk->volume / MIX_MAX_VOLUME * mMasterVolume / MIX_MAX_VOLUME;
        // A trailing partial frame is dropped, 10 bytes becoming 8, so that a loop cannot swap
        // left and right.
        const std::uint32_t length = voice.chunk->alen - voice.chunk->alen % kFrameBytes;
        std::uint32_t done = 0;
        const auto want = static_cast<std::uint32_t>(frames * kFrameBytes);
        while (done < want && voice.chunk) {
            // Takes what is left of the clip or of the stretch, whichever is shorter. With 300
            // bytes wanted at position 900 of 1000, a loop mixes 100, wraps, then mixes 200.
            const std::uint32_t part = std::min(want - done, length - voice.position);
            if (part > 0 && volume > 0) SDL_MixAudioFormat(out + done, voice.chunk->abuf + voice.position, AUDIO_S16SYS, part, volume);
            done += part;
            voice.position += part;
            if (voice.position < length) continue;
            // An empty looping clip must end here too, or the while loop would never advance.
            if (voice.loop && length > 0) voice.position = 0;
            else voice.chunk = nullptr; // the clip played out: the voice is free again
        }
    }
    mMixed = now;
}

int AudioMixdown::Play(const Mix_Chunk& pChunk, bool pLoop, int pVolume) {
    // Also frees voices whose clips have played out by now, before the search for a free one.
    MixToNow();
    for (int i = 0; i < kVoices; ++i) {
        Voice& voice = mVoices[static_cast<std::size_t>(i)];
        if (voice.chunk) continue;
        voice = {.chunk = &pChunk, .position = 0, .volume = std::clamp(pVolume, 0, MIX_MAX_VOLUME), .loop = pLoop, .paused = false};
        return i;
    }
    return -1;
}

bool AudioMixdown::Owns(int pVoice, const Mix_Chunk* pChunk) const {
    return pVoice >= 0 && pVoice < kVoices && pChunk && mVoices[static_cast<std::size_t>(pVoice)].chunk == pChunk;
}

void AudioMixdown::Stop(int pVoice, const Mix_Chunk* pChunk) {
    MixToNow();
    if (Owns(pVoice, pChunk)) mVoices[static_cast<std::size_t>(pVoice)].chunk = nullptr;
}

void AudioMixdown::Pause(int pVoice, const Mix_Chunk* pChunk) {
    MixToNow();
    if (Owns(pVoice, pChunk)) mVoices[static_cast<std::size_t>(pVoice)].paused = true;
}

void AudioMixdown::Resume(int pVoice, const Mix_Chunk* pChunk) {
    MixToNow();
    if (Owns(pVoice, pChunk)) mVoices[static_cast<std::size_t>(pVoice)].paused = false;
}

void AudioMixdown::SetVolume(int pVoice, const Mix_Chunk* pChunk, int pVolume) {
    MixToNow();
    if (Owns(pVoice, pChunk)) mVoices[static_cast<std::size_t>(pVoice)].volume = std::clamp(pVolume, 0, MIX_MAX_VOLUME);
}

void AudioMixdown::SetMasterVolume(int pVolume) {
    MixToNow();
    mMasterVolume = std::clamp(pVolume, 0, MIX_MAX_VOLUME);
}

void AudioMixdown::Release(const Mix_Chunk* pChunk) {
    MixToNow();
    for (Voice& voice : mVoices)
        if (voice.chunk == pChunk) voice.chunk = nullptr;
}

std::span<const std::int16_t> AudioMixdown::Take() {
    MixToNow();
    // The two buffers trade places and keep their capacity. The previously handed samples are
    // cleared here, which is what ends the earlier span's validity.
    mHanded.swap(mPending);
    mPending.clear();
    return mHanded;
}

} // namespace Eng
