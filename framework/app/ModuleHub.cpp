/*
 * Hands out the framework's modules through static pointer slots that start null. The first call
 * of an accessor fetches its module from ModuleEntry and stores the pointer, and later calls
 * return the stored one. Clear empties the slots when the registry resets, so the next call
 * fetches again. The frame driver's owner stays outside this scheme and comes from its own
 * singleton.
 */
#include "framework/app/ModuleHub.h"

#include "framework/ads/AdManager.h"
#include "framework/base/ModuleEntry.h"
#include "framework/events/EventManager.h"
#include "framework/persistence/SaverManager.h"
#include "framework/platform/PluginManager.h"
#include "framework/platform/SdkManager.h"
#include "framework/platform/SettingManager.h"
#include "framework/resources/AssetManager.h"
#include "framework/resources/SceneManager.h"
#include "framework/resources/ThingManager.h"
#include "framework/scheduling/MonoManager.h"
#include "framework/scheduling/TaskManager.h"
#include "framework/scheduling/ThreadManager.h"
#include "framework/scheduling/TimerManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/PreloadManager.h"
#include "framework/ui/UIManager.h"

namespace Lorq {

void ModuleHub::ClearFrameDriver() { Mono()->Clear(); }

MonoManager* ModuleHub::Mono() { return MonoManager::Instance(); }

// The slot is taken by reference so that the fetched pointer lands in the static member itself.
// The template is defined here and not in the header, so only accessors in this source file can
// use it.
template <class T>
T* ModuleHub::Lazy(T*& pSlot) {
    if (!pSlot) {
        // Set before the fetch, so the hook is in place before any slot holds a pointer. Each
        // first fetch assigns the same function again, which changes nothing.
        ModuleEntry::sOnResetEnd = &ModuleHub::Clear; // a reset forgets the modules this caches
        pSlot = ModuleEntry::GetModule<T>();
    }
    return pSlot;
}

ThreadManager* ModuleHub::Thread() { return Lazy(sThreadModule); }

TimerManager* ModuleHub::Timer() { return Lazy(sTimerModule); }

EventManager* ModuleHub::Event() { return Lazy(sEventModule); }

TaskManager* ModuleHub::Task() { return Lazy(sTaskModule); }

SaverManager* ModuleHub::Saver() { return Lazy(sSaverModule); }

AssetManager* ModuleHub::Asset() { return Lazy(sAssetModule); }

ThingManager* ModuleHub::Thing() { return Lazy(sThingModule); }

SceneManager* ModuleHub::Scene() { return Lazy(sSceneModule); }

SoundManager* ModuleHub::Sound() { return Lazy(sSoundModule); }

UIManager* ModuleHub::UI() { return Lazy(sUIModule); }

PreloadManager* ModuleHub::Preload() { return Lazy(sPreloadModule); }

SettingManager* ModuleHub::Setting() { return Lazy(sSettingModule); }

SdkManager* ModuleHub::SDK() { return Lazy(sSdkModule); }

PluginManager* ModuleHub::Plugin() { return Lazy(sPluginModule); }

AdManager* ModuleHub::Ad() { return Lazy(sAdModule); }

// Only drops the pointers and deletes no module. A new module slot must be added here too, or its
// accessor would go on returning the pointer from before the reset.
void ModuleHub::Clear() {
    sPreloadModule = nullptr;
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
