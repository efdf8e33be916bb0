#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Eng {

// Plays one clip at a time. Position and playing state follow the engine's real clock, so they
// are the same on the mixer and on the null device: a clip that is not looping stops at its end.
class AudioSource : public Component {
public:
    const char* TypeName() const override { return "AudioSource"; }
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float pitch = 1; // read when a play starts

    float volume() const { return mVolume; }
    void SetVolume(float pVolume);

    void Play();  // from the start
    void Stop();  // back to the start
    void Pause(); // keeps the position
    void UnPause();
    bool isPlaying();
    bool isPaused() const { return mPaused; }
    float time(); // seconds into the clip

    void OnDisable() override { Stop(); }

private:
    void Refresh();

    float mVolume = 1;
    bool mPlaying = false;
    bool mPaused = false;
    double mStartedAt = 0; // real time at which position 0 played
    double mPausedAt = 0;
    int mChannel = -1;
    std::shared_ptr<AudioClip> mPlayingClip; // kept alive while the mixer may read it
};

} // namespace Eng
