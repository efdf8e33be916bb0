#include "framework/core/ModuleHub.h"

#include "framework/core/ModuleEntry.h"
#include "framework/core/MonoManager.h"
#include "framework/core/ThreadManager.h"

namespace Lorq {

MonoManager* ModuleHub::Mono() {
    if (!sMonoModule) sMonoModule = new MonoManager();  // lives for the whole process
    return sMonoModule;
}

ThreadManager* ModuleHub::Thread() {
    if (!sThreadModule) sThreadModule = ModuleEntry::GetModule<ThreadManager>();
    return sThreadModule;
}

void ModuleHub::Clear() {
    sThreadModule = nullptr;
}

} // namespace Lorq
