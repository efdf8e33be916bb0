/*
 * Tracks playback by comparing the loop's real time with the moment position 0 played; the device
 * is told what to do but never asked where it is. A play therefore runs its course even when no
 * channel was given. The end of a clip is noticed lazily, when the state or position is queried.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/loop/PlayerLoop.h"

namespace Eng {

AudioSource::~AudioSource() { AudioDevice::Stop(mChannel, mPlayingClip.get()); }

void AudioSource::SetVolume(float pVolume) {
    mVolume = std::clamp(pVolume, 0.0f, 1.0f);
    AudioDevice::SetVolume(mChannel, mPlayingClip.get(), mVolume);
}

void AudioSource::Play() {
    AudioDevice::Stop(mChannel, mPlayingClip.get());
    mChannel = -1;
    mPaused = false;
    mPlaying = clip && clip->length() > 0;
    if (!mPlaying) return;
    mStartedAt = PlayerLoop::RealTimeNow();
    // Held apart from the public clip, so assigning another one mid-play neither frees nor retimes
    // the sound being heard.
    mPlayingClip = pitch == 1 ? clip : clip->AtPitch(pitch);
    mChannel = AudioDevice::Play(*mPlayingClip, loop, mVolume);
}

void AudioSource::Stop() {
    AudioDevice::Stop(mChannel, mPlayingClip.get());
    mChannel = -1;
    mPlaying = mPaused = false;
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    mPaused = true;
    mPausedAt = PlayerLoop::RealTimeNow();
    AudioDevice::Pause(mChannel, mPlayingClip.get());
}

void AudioSource::UnPause() {
    if (!mPaused) return;
    mPaused = false;
    // Moves the start by the length of the pause: started at 10, paused at 12 and resumed at 15
    // gives 13, so the position is still 2.
    mStartedAt += PlayerLoop::RealTimeNow() - mPausedAt;
    AudioDevice::Resume(mChannel, mPlayingClip.get());
}

void AudioSource::Refresh() {
    if (!mPlaying || mPaused || loop || !mPlayingClip) return;
    if (PlayerLoop::RealTimeNow() - mStartedAt >= mPlayingClip->length()) {
        mPlaying = false;
        mChannel = -1; // the mixer let the channel go at the clip's end
    }
}

bool AudioSource::isPlaying() {
    Refresh();
    return mPlaying && !mPaused;
}

float AudioSource::time() {
    Refresh();
    if (!mPlaying || !mPlayingClip) return 0;
    const double now = mPaused ? mPausedAt : PlayerLoop::RealTimeNow();
    double t = now - mStartedAt;
    // A 2.5 s loop that has run for 6 s is 1 s in.
    if (loop) t = std::fmod(t, static_cast<double>(mPlayingClip->length()));
    return static_cast<float>(t);
}

} // namespace Eng
