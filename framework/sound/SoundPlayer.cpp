/*
 * Plays one named sound at a time on an audio source of its own. Play starts the clip if the
 * source has one, else requests it from SoundClipHelper; OnLoadedPlay then plays it, positions it
 * paused, switches to the fallback or gives the player back. PlayState records what was last asked
 * for and steers that late answer, while isPlaying and isPaused report the source itself, so the
 * two can differ. Once the source is gone, queries return false or zero and setters do nothing.
 */
#include "framework/sound/SoundPlayer.h"

#include <utility>

#include "framework/base/ModuleEntry.h"
#include "framework/base/TLogger.h"
#include "framework/resources/TransformHub.h"
#include "framework/sound/SoundClipHelper.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundSwitchHelper.h"

namespace Lorq {

SoundPlayer::SoundPlayer() {
    auto go = Eng::GameObject::Create("AudioItem", TransformHub::rootSound.Get());
    go->transform()->SetAsLastSibling();
    go->transform()->ResetLocal();
    mAudioSource = go->AddComponent<Eng::AudioSource>();
    mSoundGo = go;
    // Comes last because it writes the default volume, loop flag and clip to the source created
    // above.
    ResetData();
}

bool SoundPlayer::isPlaying() const {
    Eng::AudioSource* source = mAudioSource.Get();
    return source && source->isPlaying();
}

bool SoundPlayer::isPaused() const {
    Eng::AudioSource* source = mAudioSource.Get();
    return source && source->isPaused();
}

float SoundPlayer::Volumn() const {
    Eng::AudioSource* source = mAudioSource.Get();
    return source ? source->volume() : 0.0f;
}

void SoundPlayer::SetVolumn(float pVolume) {
    if (Eng::AudioSource* source = mAudioSource.Get()) source->SetVolume(pVolume);
}

bool SoundPlayer::Loop() const {
    Eng::AudioSource* source = mAudioSource.Get();
    return source && source->loop;
}

void SoundPlayer::SetLoop(bool pLoop) {
    if (Eng::AudioSource* source = mAudioSource.Get()) source->loop = pLoop;
}

void SoundPlayer::SetSoundType(Lorq::SoundType pType) {
    mCurType = pType;
    if (pType == Lorq::SoundType::Bg) SetLoop(true);
}

void SoundPlayer::SetOptions(const SoundPlayOptions& pOptions) {
    mPitch = pOptions.pitch;
    mFallback = pOptions.fallback;
}

void SoundPlayer::Play() {
    Eng::AudioSource* source = mAudioSource.Get();
    if (!source || mName.empty()) return; // no name would wait for ever on a load never answered
    // Set before the clip and mode checks, so a Single sound that is already running takes the new
    // pitch without restarting.
    source->pitch = mPitch;
    if (!source->clip) {
        // For a cached clip the callback runs inside this call, and OnLoadedPlay re-enters Play
        // with the clip already set.
        LoadClip();
        return;
    }
    if (!CheckCanPlay()) return;
    if (SoundSwitchHelper::IsOn(mCurType)) {
        PlayState = Lorq::SoundPlayState::Play;
        source->Play();
    } else if (mCurType == Lorq::SoundType::Bg) {
        // Positioned but silent until its channel is switched on; paused, so never recycled.
        source->Play();
        source->Pause();
        PlayState = Lorq::SoundPlayState::Pause;
    } else {
        // A switched-off channel keeps its other sounds stopped, and the player free.
        Stop();
    }
}

void SoundPlayer::Pause() {
    PlayState = Lorq::SoundPlayState::Pause;
    if (Eng::AudioSource* source = mAudioSource.Get()) source->Pause();
}

void SoundPlayer::Resume() {
    Eng::AudioSource* source = mAudioSource.Get();
    if (!source) return;
    // Paused and resumed before its clip came: it waits for the clip again, so it plays then.
    if (PlayState == Lorq::SoundPlayState::Pause && !source->clip && SoundClipHelper::mLoading.ContainsKey(mName)) {
        PlayState = Lorq::SoundPlayState::Loading;
        return;
    }
    source->UnPause();
}

void SoundPlayer::Stop() {
    PlayState = Lorq::SoundPlayState::Stop;
    if (Eng::AudioSource* source = mAudioSource.Get()) source->Stop();
}

void SoundPlayer::Dispose() {
    Stop();
    SoundClipHelper::UnloadClip(mName);
}

void SoundPlayer::LoadClip() {
    // Must precede the request, which may be answered at once: OnLoadedPlay ignores a player in
    // state None or Stop. The callback captures this, so the player has to outlive the load or the
    // load be cleared first.
    PlayState = Lorq::SoundPlayState::Loading;
    SoundClipHelper::LoadClip(mAssetSubType, mName, [this](const std::string& pName) { OnLoadedPlay(pName); });
}

void SoundPlayer::OnLoadedPlay(const std::string& pName) {
    // Stopped or returned to the pool while loading, so nobody waits for the sound any more.
    if (PlayState == Lorq::SoundPlayState::None || PlayState == Lorq::SoundPlayState::Stop) return;
    // A clip asked for before this player was recycled for another sound.
    if (pName != mName) return;
    try {
        if (CheckCanRelease() && !mFallback.empty() && mFallback != mName) {
            // No bundle has this clip: the older one it stands in for plays instead.
            mName = std::exchange(mFallback, std::string());
            Play();
        } else if (CheckCanRelease()) {
            // The manager also takes the player off its list and pools it; without a manager it
            // can only stop and unload its clip.
            if (auto* manager = static_cast<SoundManager*>(ModuleEntry::FindModule<SoundManager>())) manager->Dispose(this);
            else Dispose();
        } else if (PlayState == Lorq::SoundPlayState::Loading) {
            Play();
        } else if (PlayState == Lorq::SoundPlayState::Pause && !isPlaying() && !isPaused()) {
            // Paused while its clip loaded: position it paused, so a resume makes it audible.
            Eng::AudioSource* source = mAudioSource.Get();
            // The source cannot be null here, since CheckCanRelease returns true without one.
            source->Play();
            source->Pause();
        }
    } catch (const std::exception& e) {
        TLogger::LogEx(e, "");
    }
}

// More than a query: it also fetches the loaded clip into the source. True means there is nothing
// to play, because either the source or the clip is missing.
bool SoundPlayer::CheckCanRelease() {
    Eng::AudioSource* source = mAudioSource.Get();
    if (!source) return true;
    if (!source->clip) source->clip = SoundClipHelper::GetClip(mName);
    return !source->clip;
}

bool SoundPlayer::CheckCanPlay() {
    switch (mMode) {
        case Lorq::SoundPlayMode::Nature: return true;
        case Lorq::SoundPlayMode::Single: return !isPlaying();
        // Stop leaves PlayState at Stop; Play, the caller, sets the new state straight after.
        case Lorq::SoundPlayMode::Break: Stop(); return true;
    }
    return true;
}

void SoundPlayer::ResetData() {
    PlayState = Lorq::SoundPlayState::None;
    mMode = Lorq::SoundPlayMode::Nature;
    mCurType = Lorq::SoundType::None;
    mName.clear();
    // Reaches the source only at the next Play, which copies mPitch over.
    mPitch = 1;
    mFallback.clear();
    if (Eng::AudioSource* source = mAudioSource.Get()) {
        source->Stop();
        source->SetVolume(1);
        source->loop = false;
        source->clip = nullptr;
    }
}

void SoundPlayer::OnRelease() {
    Stop();
    // Play loads only when the source has no clip, so one left here would sound under the next
    // name.
    if (Eng::AudioSource* source = mAudioSource.Get()) source->clip = nullptr;
    // Set after Stop, which writes its own state; None makes OnLoadedPlay ignore a clip that
    // arrives while the player is pooled.
    PlayState = Lorq::SoundPlayState::None;
}

} // namespace Lorq
