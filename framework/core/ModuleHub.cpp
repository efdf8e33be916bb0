/*
 * Gives quick access to the framework's modules by caching a raw pointer to each. Except for Mono,
 * an accessor's first call asks ModuleEntry, which finds or creates the module and owns it; later
 * calls return the cached pointer without a search. ModuleEntry calls Clear at the end of a
 * Dispose, so the next access fetches a new module.
 */
#include "framework/core/ModuleHub.h"

#include "framework/core/EventManager.h"
#include "framework/core/ModuleEntry.h"
#include "framework/core/MonoManager.h"
#include "framework/core/TaskManager.h"
#include "framework/core/ThreadManager.h"
#include "framework/core/TimerManager.h"
#include "framework/resources/AssetManager.h"
#include "framework/persistence/SaverManager.h"

namespace Lorq {

MonoManager* ModuleHub::Mono() {
    if (!sMonoModule) sMonoModule = new MonoManager();  // lives for the whole process
    return sMonoModule;
}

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

void ModuleHub::Clear() {
    // Only the pointers are dropped, since the registry owns the modules. sMonoModule stays set
    // because that object is created here, outside the registry, and outlives resets.
    sSaverModule = nullptr;
    sTimerModule = nullptr;
    sEventModule = nullptr;
    sTaskModule = nullptr;
    sAssetModule = nullptr;
    sThreadModule = nullptr;
}

} // namespace Lorq
