/*
 * Hands out module pointers, keeping each in a static after the first request so that later calls
 * skip the registry lookup. All but the frame driver's owner come from ModuleEntry; that one is
 * created here directly. Clear drops the kept pointers and the next accessor call asks the
 * registry again, which is how callers get the current module after a reset.
 */
#include "framework/app/ModuleHub.h"

#include "framework/events/EventManager.h"
#include "framework/base/ModuleEntry.h"
#include "framework/scheduling/MonoManager.h"
#include "framework/scheduling/TaskManager.h"
#include "framework/scheduling/ThreadManager.h"
#include "framework/scheduling/TimerManager.h"
#include "framework/resources/AssetManager.h"
#include "framework/resources/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/resources/ThingManager.h"
#include "framework/persistence/SaverManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ads/AdManager.h"
#include "framework/platform/PluginManager.h"
#include "framework/platform/SdkManager.h"
#include "framework/platform/SettingManager.h"

namespace Lorq {

// Goes through the accessor, so calling this before anything else used the frame driver creates it
// first and then clears it.
void ModuleHub::ClearFrameDriver() { Mono()->Clear(); }

// Made with new rather than through the registry, and left out of Clear, so the same object keeps
// serving across resets.
MonoManager* ModuleHub::Mono() {
    if (!sMonoModule) sMonoModule = new MonoManager();  // lives for the whole process
    return sMonoModule;
}

// The pattern of the accessors below: a null static means not asked for yet or forgotten by Clear,
// and a null result from the registry is not remembered, so the next call tries again.
ThreadManager* ModuleHub::Thread() {
    if (!sThreadModule) sThreadModule = ModuleEntry::GetModule<ThreadManager>();
    return sThreadModule;
}

TimerManager* ModuleHub::Timer() {
    if (!sTimerModule) sTimerModule = ModuleEntry::GetModule<TimerManager>();
    return sTimerModule;
}

EventManager* ModuleHub::Event() {
    if (!sEventModule) sEventModule = ModuleEntry::GetModule<EventManager>();
    return sEventModule;
}

TaskManager* ModuleHub::Task() {
    if (!sTaskModule) sTaskModule = ModuleEntry::GetModule<TaskManager>();
    return sTaskModule;
}

SaverManager* ModuleHub::Saver() {
    if (!sSaverModule) sSaverModule = ModuleEntry::GetModule<SaverManager>();
    return sSaverModule;
}

AssetManager* ModuleHub::Asset() {
    if (!sAssetModule) sAssetModule = ModuleEntry::GetModule<AssetManager>();
    return sAssetModule;
}

ThingManager* ModuleHub::Thing() {
    if (!sThingModule) sThingModule = ModuleEntry::GetModule<ThingManager>();
    return sThingModule;
}

SceneManager* ModuleHub::Scene() {
    if (!sSceneModule) sSceneModule = ModuleEntry::GetModule<SceneManager>();
    return sSceneModule;
}

SoundManager* ModuleHub::Sound() {
    if (!sSoundModule) sSoundModule = ModuleEntry::GetModule<SoundManager>();
    return sSoundModule;
}

UIManager* ModuleHub::UI() {
    if (!sUIModule) sUIModule = ModuleEntry::GetModule<UIManager>();
    return sUIModule;
}

SettingManager* ModuleHub::Setting() {
    if (!sSettingModule) sSettingModule = ModuleEntry::GetModule<SettingManager>();
    return sSettingModule;
}

SdkManager* ModuleHub::SDK() {
    if (!sSdkModule) sSdkModule = ModuleEntry::GetModule<SdkManager>();
    return sSdkModule;
}

PluginManager* ModuleHub::Plugin() {
    if (!sPluginModule) sPluginModule = ModuleEntry::GetModule<PluginManager>();
    return sPluginModule;
}

AdManager* ModuleHub::Ad() {
    if (!sAdModule) sAdModule = ModuleEntry::GetModule<AdManager>();
    return sAdModule;
}

// Only forgets the pointers and deletes nothing. A new accessor with its own static needs a line
// here, or it would go on returning the pointer it took before the reset.
void ModuleHub::Clear() {
    sUIModule = nullptr;
    sSettingModule = nullptr;
    sSdkModule = nullptr;
    sPluginModule = nullptr;
    sAdModule = nullptr;
    sThingModule = nullptr;
    sSceneModule = nullptr;
    sSoundModule = nullptr;
    sSaverModule = nullptr;
    sTimerModule = nullptr;
    sEventModule = nullptr;
    sTaskModule = nullptr;
    sAssetModule = nullptr;
    sThreadModule = nullptr;
}

} // namespace Lorq
