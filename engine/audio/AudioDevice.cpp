/*
 * Holds the one process-wide audio output and routes sources' channel calls to it. A play goes to
 * the installed mixdown when the clip has samples, otherwise to SDL_mixer if that is open as the
 * audible kind; failing both, the caller gets -1 and has to keep time itself. The later channel
 * calls pass the channel and clip back, so that a channel reused for another sound is left alone.
 * Volumes come in as 0 to 1 and are turned into the mixer's integer scale here.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixdown.h"
#include "engine/base/Log.h"

namespace Eng {

namespace {
bool sOpen = false;
AudioDevice::Kind sKind = AudioDevice::Kind::Null;
float sListenerVolume = 1;
AudioDevice::Kind sDefaultKind = AudioDevice::Kind::Null;
AudioMixdown* sMixdown = nullptr;

int MixVolume(float pVolume) { return static_cast<int>(std::clamp(pVolume, 0.0f, 1.0f) * MIX_MAX_VOLUME); }
// The listener volume is the mixer's master volume, so it also reaches channels already playing.
void ApplyListenerVolume() {
    if (sOpen) Mix_MasterVolume(MixVolume(sListenerVolume));
    if (sMixdown) sMixdown->SetMasterVolume(MixVolume(sListenerVolume));
}
} // namespace

bool AudioDevice::Open(Kind pKind) {
    Close();
    if (pKind == Kind::Null) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    const bool mixing = started && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    if (!mixing) {
        // The message is copied before the subsystem is shut down, since later SDL calls may
        // replace it.
        const std::string why = started ? Mix_GetError() : SDL_GetError();
        if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // A machine without a sound device still plays: silently, with clips that decode.
        if (pKind == Kind::Mixer) {
            Log::Error("Audio: no sound device (" + why + "); the game plays without sound.");
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            // Later first-use opens go straight to the silent device. The nested Open cannot
            // recurse further, because a failing Null open returns false.
            sDefaultKind = Kind::Null;
            return Open(Kind::Null);
        }
        Log::Error("Audio: cannot open the silent mixer: " + why);
        return false;
    }
    Mix_AllocateChannels(32);
    sOpen = true;
    sKind = pKind;
    ApplyListenerVolume();
    return true;
}

void AudioDevice::SetDefaultKind(Kind pKind) { sDefaultKind = pKind; }

bool AudioDevice::EnsureOpen() { return sOpen || Open(sDefaultKind); }

void AudioDevice::Close() {
    if (!sOpen) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sOpen = false;
}

bool AudioDevice::isOpen() { return sOpen; }
AudioDevice::Kind AudioDevice::kind() { return sKind; }
float AudioDevice::listenerVolume() { return sListenerVolume; }

void AudioDevice::SetListenerVolume(float pVolume) {
    sListenerVolume = std::clamp(pVolume, 0.0f, 1.0f);
    ApplyListenerVolume();
}

void AudioDevice::SetMixdown(AudioMixdown* pMixdown) {
    sMixdown = pMixdown;
    // A new mixdown starts at full master volume, so the current listener volume is handed to it
    // at once. The pointer is not owned: the caller keeps the mixdown alive until another or null
    // is set.
    ApplyListenerVolume();
}

bool AudioDevice::hasMixdown() { return sMixdown != nullptr; }

void AudioDevice::ReleaseSamples(const AudioClip& pClip) {
    // Only the mixdown needs telling: Mix_FreeChunk itself halts the mixer channels that play the
    // chunk.
    if (sMixdown && pClip.chunk()) sMixdown->Release(pClip.chunk());
}

int AudioDevice::Play(const AudioClip& pClip, bool pLoop, float pVolume) {
    if (sMixdown && pClip.chunk()) {
        const int voice = sMixdown->Play(*pClip.chunk(), pLoop, MixVolume(pVolume));
        if (voice < 0) Log::Warning(std::string("Audio: no free channel for ") + pClip.name());
        return voice;
    }
    if (!sOpen || sKind != Kind::Mixer || !pClip.chunk()) return -1;
    const int channel = Mix_PlayChannel(-1, pClip.chunk(), pLoop ? -1 : 0);
    if (channel < 0) {
        Log::Warning(std::string("Audio: no free channel for ") + pClip.name());
        return -1;
    }
    // The mixer picks the channel, so its volume can only be set after the start; a reused channel
    // would otherwise keep its previous sound's volume.
    Mix_Volume(channel, MixVolume(pVolume));
    return channel;
}

namespace {
// Mix_GetChunk still answers the last chunk after a channel has finished, so a match counts only
// while the channel is active.
bool Owns(int pChannel, const AudioClip* pClip) {
    return sOpen && pChannel >= 0 && pClip && Mix_GetChunk(pChannel) == pClip->chunk() && (Mix_Playing(pChannel) || Mix_Paused(pChannel));
}
} // namespace

void AudioDevice::Stop(int pChannel, const AudioClip* pClip) {
    if (sMixdown) sMixdown->Stop(pChannel, pClip ? pClip->chunk() : nullptr);
    else if (Owns(pChannel, pClip)) Mix_HaltChannel(pChannel);
}
void AudioDevice::Pause(int pChannel, const AudioClip* pClip) {
    if (sMixdown) sMixdown->Pause(pChannel, pClip ? pClip->chunk() : nullptr);
    else if (Owns(pChannel, pClip)) Mix_Pause(pChannel);
}
void AudioDevice::Resume(int pChannel, const AudioClip* pClip) {
    if (sMixdown) sMixdown->Resume(pChannel, pClip ? pClip->chunk() : nullptr);
    else if (Owns(pChannel, pClip)) Mix_Resume(pChannel);
}
void AudioDevice::SetVolume(int pChannel, const AudioClip* pClip, float pVolume) {
    if (sMixdown) sMixdown->SetVolume(pChannel, pClip ? pClip->chunk() : nullptr, MixVolume(pVolume));
    else if (Owns(pChannel, pClip)) Mix_Volume(pChannel, MixVolume(pVolume));
}

} // namespace Eng
