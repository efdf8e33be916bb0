#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "framework/base/ExList.h"
#include "framework/base/ObjectPool.h"
#include "framework/base/TvGameModule.h"
#include "framework/resources/AssetSubType.h"
#include "framework/sound/SoundLoadObject.h"
#include "framework/sound/SoundPlayer.h"
#include "framework/sound/SoundType.h"

namespace Lorq {

// Background music, UI sounds, effects and skill sounds on pooled players under "[SoundGo]".
// Four channels and a master switch, kept in stored preferences; a switched-off channel keeps
// background music paused and other sounds stopped.
class SoundManager : public TvGameModule {
public:
    static constexpr int kPreparedPlayers = 10;

    SoundManager();
    ~SoundManager() override;

    void OnEvent(ModuleState pState) override;

    SoundPlayer* PlayUI(const std::string& pName);
    SoundPlayer* PlayBgm(const std::string& pName);
    SoundPlayer* PlayEff(const std::string& pName);
    SoundPlayer* PlaySkill(const std::string& pName);
    // The player of the sound, or null (after TempClose: an idle player, playing nothing).
    SoundPlayer* Play(AssetSubType pSubType, const std::string& pName, SoundType pType, SoundPlayMode pMode);
    // The same plays with a pitch and a fallback clip (see SoundPlayOptions).
    SoundPlayer* PlayUI(const std::string& pName, const SoundPlayOptions& pOptions);
    SoundPlayer* PlaySkill(const std::string& pName, const SoundPlayOptions& pOptions);
    SoundPlayer* Play(AssetSubType pSubType, const std::string& pName, SoundType pType, SoundPlayMode pMode,
                      const SoundPlayOptions& pOptions);
    void Preload(AssetSubType pType, const std::string& pName, SoundLoadObject::Callback pCallback);

    // By name: the first handed-out player of that name; nothing when there is none.
    void Pause(const std::string& pName);
    void Resume(const std::string& pName);
    void Stop(const std::string& pName);
    void Dispose(const std::string& pName);
    void Pause(SoundPlayer* pPlayer);
    void Resume(SoundPlayer* pPlayer);
    void Stop(SoundPlayer* pPlayer);
    // Stops the player and returns it to the pool.
    void Dispose(SoundPlayer* pPlayer);

    void DisposeAll();
    void StopAll();
    // Background players of the channel (every channel for None) pause, others stop.
    void PauseAll(SoundType pType);
    // Background players of the channel (every channel for None) resume while their channel is on.
    void ResumeAll(SoundType pType);
    void StopByType(SoundType pType);

    void SwitchSound(bool pIsOn, SoundType pType);
    bool IsSwitch(SoundType pType);

    // From now on nothing plays, for the life of the module.
    void TempClose() { mIsTempClose = true; }
    void MuteAll();
    void MuteCancel();

    SoundPlayer* GetRunPlayer(const std::string& pName);
    // An idle handed-out player (not loading, not sounding, not paused music), recycled: the
    // first of that name, else the last idle one.
    SoundPlayer* GetFreePlayer(const std::string& pName);
    void AddPlayer(SoundPlayer* pPlayer);
    void RemovePlayer(SoundPlayer* pPlayer);

    const ExList<SoundPlayer*>& runPlayers() const { return mRunPlayer; }
    const ObjectPool<SoundPlayer>& playerPool() const { return mPlayerPool; }
    bool isTempClose() const { return mIsTempClose; }
    Eng::GameObject* soundRoot() const { return mSoundGo.Get(); }

private:
    void OnInit();
    void OnDispose();
    void PreparePlayer();

    ObjectPool<SoundPlayer> mPlayerPool;
    ExList<SoundPlayer*> mRunPlayer;
    bool mIsTempClose = false;
    Eng::Handle<Eng::GameObject> mSoundGo;
};

} // namespace Lorq
