/*
 * Plays named sounds on reusable players. A player is either spare in mPlayerPool or handed out in
 * mRunPlayer, and a sound that ends leaves its player in mRunPlayer, where GetFreePlayer can pick
 * it for another sound; Dispose is what moves it back to the pool. Play chooses a player,
 * configures it and starts it, while the other calls act on handed-out players by name, pointer or
 * channel. The Init event has to come before any play, because it creates the root object that
 * players attach to.
 */
#include "framework/sound/SoundManager.h"

#include "engine/audio/AudioListener.h"
#include "framework/base/ListPool.h"
#include "framework/resources/TransformHub.h"
#include "framework/sound/SoundClipHelper.h"
#include "framework/sound/SoundSwitchHelper.h"
#include "framework/util/TransUtil.h"

namespace Lorq {

namespace {
bool OfChannel(const SoundPlayer* pPlayer, SoundType pType) { return pType == SoundType::None || pPlayer->SoundType() == pType; }
} // namespace

SoundManager::SoundManager() : mPlayerPool([](SoundPlayer* p) { p->ResetData(); }, [](SoundPlayer* p) { p->OnRelease(); }) {}

SoundManager::~SoundManager() {
    // Handed-out players belong to the module too.
    for (SoundPlayer* player : mRunPlayer) delete player;
    mRunPlayer.Clear();
}

void SoundManager::OnEvent(ModuleState pState) {
    if (pState == ModuleState::Init) OnInit();
    else if (pState == ModuleState::Dispose) OnDispose();
}

void SoundManager::OnInit() {
    auto root = TransUtil::CreateDontSaveGo("[SoundGo]");
    root->AddComponent<Eng::AudioListener>();
    mSoundGo = root;
    // Published before PreparePlayer runs, since the SoundPlayer constructor reads rootSound to
    // find its parent.
    TransformHub::rootSound = TransformHub::HandleOf(root->transform());
    SoundSwitchHelper::Init();
    SoundClipHelper::Init();
    PreparePlayer();
}

void SoundManager::OnDispose() {
    // Goes first because pending load callbacks hold raw player pointers; once they are dropped, a
    // late clip cannot reach a player released below.
    SoundClipHelper::Clear();
    for (SoundPlayer* player : mRunPlayer) mPlayerPool.Release(player);
    mRunPlayer.Clear();
    mPlayerPool.Clear();
    if (Eng::GameObject* root = mSoundGo.Get()) Eng::DestroyImmediate(root);
    mSoundGo.Reset();
    TransformHub::rootSound.Reset();
}

void SoundManager::PreparePlayer() {
    // The loop relies on DestroyImmediate lowering childCount at once; with a deferred destroy it
    // would never end.
    if (Eng::Transform* root = TransformHub::rootSound.Get())
        while (root->childCount() > 0) Eng::DestroyImmediate(root->GetChild(root->childCount() - 1)->gameObject());
    for (int i = 0; i < kPreparedPlayers; ++i) mPlayerPool.Release(new SoundPlayer());
}

// The mode decides what a repeat of the same name does. Break restarts the player already handed
// out for it, Single lets that player sound on, and Nature looks only for an idle or pooled
// player, so skill sounds can overlap.
SoundPlayer* SoundManager::PlayUI(const std::string& pName) {
    return Play(AssetSubType::MusicUI, pName, SoundType::UI, SoundPlayMode::Break);
}
SoundPlayer* SoundManager::PlayBgm(const std::string& pName) {
    return Play(AssetSubType::MusicBg, pName, SoundType::Bg, SoundPlayMode::Single);
}
SoundPlayer* SoundManager::PlayEff(const std::string& pName) {
    return Play(AssetSubType::MusicEffct, pName, SoundType::Effect, SoundPlayMode::Single);
}
SoundPlayer* SoundManager::PlaySkill(const std::string& pName) {
    return Play(AssetSubType::MusicSkill, pName, SoundType::Skill, SoundPlayMode::Nature);
}

SoundPlayer* SoundManager::PlayUI(const std::string& pName, const SoundPlayOptions& pOptions) {
    return Play(AssetSubType::MusicUI, pName, SoundType::UI, SoundPlayMode::Break, pOptions);
}
SoundPlayer* SoundManager::PlaySkill(const std::string& pName, const SoundPlayOptions& pOptions) {
    return Play(AssetSubType::MusicSkill, pName, SoundType::Skill, SoundPlayMode::Nature, pOptions);
}

SoundPlayer* SoundManager::Play(AssetSubType pSubType, const std::string& pName, SoundType pType, SoundPlayMode pMode) {
    // Default options are passed on rather than none, so a reused player does not keep the pitch
    // and fallback of its previous sound.
    static const SoundPlayOptions kAsStored;
    return Play(pSubType, pName, pType, pMode, kAsStored);
}

SoundPlayer* SoundManager::Play(AssetSubType pSubType, const std::string& pName, SoundType pType, SoundPlayMode pMode,
                                const SoundPlayOptions& pOptions) {
    if (mIsTempClose) return GetFreePlayer(pName);
    SoundPlayer* player = nullptr;
    // A match is returned even while it is sounding or loading; the player's own Play then decides
    // by mode whether to restart.
    if (pMode == SoundPlayMode::Single || pMode == SoundPlayMode::Break) player = GetRunPlayer(pName);
    if (!player) player = GetFreePlayer(pName);
    if (!player) {
        // The list of handed-out players grows only here, when no idle one was found.
        player = mPlayerPool.Get();
        AddPlayer(player);
    }
    // Everything is set before Play, which reads the name, mode, channel and pitch at once and may
    // start a load with the asset type.
    player->SetName(pName);
    player->SetPlayMode(pMode);
    player->SetSoundType(pType);
    player->SetAssetSubType(pSubType);
    player->SetOptions(pOptions);
    player->Play();
    return player;
}

void SoundManager::Preload(AssetSubType pType, const std::string& pName, SoundLoadObject::Callback pCallback) {
    SoundClipHelper::LoadClip(pType, pName, std::move(pCallback));
}

void SoundManager::Pause(const std::string& pName) { Pause(GetRunPlayer(pName)); }
void SoundManager::Resume(const std::string& pName) { Resume(GetRunPlayer(pName)); }
void SoundManager::Stop(const std::string& pName) { Stop(GetRunPlayer(pName)); }
void SoundManager::Dispose(const std::string& pName) { Dispose(GetRunPlayer(pName)); }

void SoundManager::Pause(SoundPlayer* pPlayer) {
    if (pPlayer) pPlayer->Pause();
}
void SoundManager::Resume(SoundPlayer* pPlayer) {
    if (pPlayer) pPlayer->Resume();
}
void SoundManager::Stop(SoundPlayer* pPlayer) {
    if (pPlayer) pPlayer->Stop();
}

void SoundManager::Dispose(SoundPlayer* pPlayer) {
    if (!pPlayer || !mRunPlayer.Contains(pPlayer)) return; // not handed out: already back in the pool
    // This also drops the cached clip of that name, so the next request for it goes back to the
    // asset manager.
    pPlayer->Dispose();
    RemovePlayer(pPlayer);
    mPlayerPool.Release(pPlayer);
}

void SoundManager::DisposeAll() {
    ExList<SoundPlayer*>* players = ListPool<SoundPlayer*>::Get();
    // Works on a copy, because Dispose removes each player from mRunPlayer and would disturb a
    // loop over it.
    players->AddRange(mRunPlayer);
    for (SoundPlayer* player : *players) Dispose(player);
    ListPool<SoundPlayer*>::Release(players);
}

void SoundManager::StopAll() {
    for (SoundPlayer* player : mRunPlayer) player->Stop();
}

void SoundManager::StopByType(SoundType pType) {
    // The match is exact: None is no wildcard here, unlike in PauseAll and ResumeAll.
    for (SoundPlayer* player : mRunPlayer)
        if (player->SoundType() == pType) player->Stop();
}

void SoundManager::PauseAll(SoundType pType) {
    for (SoundPlayer* player : mRunPlayer) {
        if (!OfChannel(player, pType)) continue;
        // Music keeps its position for ResumeAll. Other sounds are stopped for good, which also
        // frees their players for reuse.
        if (player->SoundType() == SoundType::Bg) player->Pause();
        else player->Stop();
    }
}

void SoundManager::ResumeAll(SoundType pType) {
    for (SoundPlayer* player : mRunPlayer) {
        if (!OfChannel(player, pType) || player->SoundType() != SoundType::Bg) continue;
        // Master on with the music channel off (or the reverse) keeps the music paused.
        if (SoundSwitchHelper::IsOn(player->SoundType())) player->Resume();
    }
}

void SoundManager::SwitchSound(bool pIsOn, SoundType pType) {
    // The switch is stored first because ResumeAll asks IsOn, which would otherwise still see the
    // old setting.
    SoundSwitchHelper::SwitchSound(pType, pIsOn);
    if (pIsOn) ResumeAll(pType);
    else PauseAll(pType);
}

bool SoundManager::IsSwitch(SoundType pType) { return SoundSwitchHelper::IsOn(pType); }

// Works on the listener's volume alone: sounds keep running unheard, and player states and stored
// switches do not change. MuteCancel sets full volume, not an earlier value.
void SoundManager::MuteAll() { Eng::AudioListener::SetVolume(0); }
void SoundManager::MuteCancel() { Eng::AudioListener::SetVolume(1); }

SoundPlayer* SoundManager::GetRunPlayer(const std::string& pName) {
    for (SoundPlayer* player : mRunPlayer)
        if (player->Name() == pName) return player;
    return nullptr;
}

SoundPlayer* SoundManager::GetFreePlayer(const std::string& pName) {
    SoundPlayer* chosen = nullptr;
    for (SoundPlayer* player : mRunPlayer) {
        // A paused player is kept for its resume: paused music must come back on unmute.
        // A sound that ended keeps its Play state, yet its player is free again; otherwise every
        // overlapping sound would take a new player for good.
        const bool keptMusic = player->SoundType() == SoundType::Bg && player->PlayState == SoundPlayState::Pause;
        // A loading player is busy although its source is silent. keptMusic also covers music
        // paused before its clip came, when the source itself is not paused yet.
        const bool idle = !player->isPlaying() && !player->isPaused() && player->PlayState != SoundPlayState::Loading && !keptMusic;
        if (!idle) continue;
        // Overwritten on each idle player until the name matches. With idle players a, b, c in
        // that order, asking for b yields b, and asking for d yields c.
        chosen = player;
        if (player->Name() == pName) break;
    }
    if (chosen) chosen->OnReCircle();
    return chosen;
}

void SoundManager::AddPlayer(SoundPlayer* pPlayer) { mRunPlayer.Add(pPlayer); }
void SoundManager::RemovePlayer(SoundPlayer* pPlayer) { mRunPlayer.Remove(pPlayer); }

} // namespace Lorq
