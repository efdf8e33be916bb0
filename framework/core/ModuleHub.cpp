#include "framework/core/ModuleHub.h"

#include "framework/core/ModuleEntry.h"
#include "framework/core/MonoManager.h"

namespace Lorq {

MonoManager* ModuleHub::Mono() {
    if (!sMonoModule) sMonoModule = new MonoManager();  // lives for the whole process
    return sMonoModule;
}

void ModuleHub::Clear() {
}

} // namespace Lorq
