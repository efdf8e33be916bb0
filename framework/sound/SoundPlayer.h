#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "framework/sound/ISoundData.h"

namespace Lorq {

// How one play differs from its clip as stored: a pitch (1.03 is 3% higher and shorter), and the
// clip to play instead when no bundle has this one (a newer clip, with an older one to fall back on).
struct SoundPlayOptions {
    float pitch = 1;
    std::string fallback;
};

// Plays one sound on its own engine audio source, on a scene object "AudioItem" under the sound
// root. Pooled by the sound module; loads its clip on first play.
class SoundPlayer : public ISoundData {
public:
    SoundPlayer();

    Lorq::SoundPlayState PlayState = Lorq::SoundPlayState::None;

    // The source is playing (not paused, not finished).
    bool isPlaying() const;
    // The source holds a paused sound, kept for a resume.
    bool isPaused() const;
    bool isStatePlaying() const { return PlayState == Lorq::SoundPlayState::Loading || PlayState == Lorq::SoundPlayState::Play; }

    float Volumn() const override;
    void SetVolumn(float pVolume) override;
    bool Loop() const override;
    void SetLoop(bool pLoop) override;
    Lorq::SoundPlayMode PlayMode() const override { return mMode; }
    void SetPlayMode(Lorq::SoundPlayMode pMode) { mMode = pMode; }
    Lorq::SoundType SoundType() const override { return mCurType; }
    // Background music loops.
    void SetSoundType(Lorq::SoundType pType);
    Lorq::AssetSubType AssetSubType() const override { return mAssetSubType; }
    void SetAssetSubType(Lorq::AssetSubType pType) { mAssetSubType = pType; }
    const std::string& Name() const override { return mName; }
    void SetName(const std::string& pName) { mName = pName; }
    void SetOptions(const SoundPlayOptions& pOptions);
    float Pitch() const { return mPitch; }

    void Play();
    void Pause();
    // Unpauses the source; the state stays Pause. Resumed while its clip still loads, it goes back
    // to waiting for the clip, and plays when it comes.
    void Resume();
    void Stop();
    // Stops and forgets the clip's cache entry.
    void Dispose();
    void LoadClip();
    void OnLoadedPlay(const std::string& pName);
    // Gives the source the cached clip; true when there is none, so the player can go.
    bool CheckCanRelease();
    bool CheckCanPlay();
    void ResetData();
    void OnInit() { ResetData(); }
    void OnRelease();
    void OnReCircle() { ResetData(); }

    Eng::GameObject* soundGo() const { return mSoundGo.Get(); }
    Eng::AudioSource* audioSource() const { return mAudioSource.Get(); }

private:
    Eng::Handle<Eng::GameObject> mSoundGo;
    Eng::Handle<Eng::AudioSource> mAudioSource;
    Lorq::SoundPlayMode mMode = Lorq::SoundPlayMode::Nature;
    Lorq::SoundType mCurType = Lorq::SoundType::None;
    Lorq::AssetSubType mAssetSubType = Lorq::AssetSubType::MusicUI;
    std::string mName;
    float mPitch = 1;
    std::string mFallback;
};

} // namespace Lorq
