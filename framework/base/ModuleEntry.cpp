/*
 * Keeps the registered modules in one static list, looks them up by exact run-time type and passes
 * state changes to them. A Dispose broadcast empties the reference pools, tells the modules, then
 * moves them to a retired list that keeps them alive until ReleaseRetired.
 */
#include "framework/base/ModuleEntry.h"

#include <cstdlib>
#include <cxxabi.h>

#include "framework/base/ReferencePool.h"
#include "framework/base/TLogger.h"

namespace Lorq {

ExList<std::shared_ptr<TvGameModule>> ModuleEntry::sAllModules(20);
std::vector<std::shared_ptr<TvGameModule>> ModuleEntry::sRetired;

TvGameModule* ModuleEntry::FindModule(const std::type_info& pType) {
    for (const auto& module : sAllModules) {
        // Applied to a reference to a polymorphic class, typeid yields the run-time type, so a
        // derived module does not match its base.
        const TvGameModule& m = *module;
        if (typeid(m) == pType) return module.get();
    }
    return nullptr;
}

std::string ModuleEntry::TypeName(const std::type_info& pType) {
    int status = 0;
    // The demangler allocates the result with malloc, hence the free below; on failure the raw
    // name is used and freeing null does nothing.
    char* readable = abi::__cxa_demangle(pType.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : pType.name();
    std::free(readable);
    return name;
}

TvGameModule* ModuleEntry::CreateModule(const std::type_info& pType, const Factory& pFactory) {
    std::unique_ptr<TvGameModule> module = pFactory ? pFactory() : nullptr;
    if (!module) TLogger::ToEx("Can Not Create Module '" + TypeName(pType) + "'.");
    TvGameModule* raw = module.get();
    // Registered before Init runs, so a handler that asks for its own type finds this instance
    // instead of creating a second one.
    sAllModules.Add(std::shared_ptr<TvGameModule>(std::move(module)));
    raw->OnEvent(ModuleState::Init);
    return raw;
}

// Lower priority sorts first: 1 against 3 gives -1. Comparing instead of subtracting cannot
// overflow.
int ModuleEntry::SortFunc(const TvGameModule& pLeft, const TvGameModule& pRight) {
    const int l = pLeft.priority(), r = pRight.priority();
    return l < r ? -1 : (l > r ? 1 : 0);
}

void ModuleEntry::CallOnAllModule(ModuleState pState) {
    // By index, re-reading the count: a module created during the walk receives the state too.
    for (int i = 0; i < sAllModules.Count(); ++i) {
        std::shared_ptr<TvGameModule> module = sAllModules[i]; // kept alive across its own handler
        module->OnEvent(pState);
    }
}

void ModuleEntry::OnEvent(ModuleState pState) {
    if (pState == ModuleState::Dispose) {
        ReferencePool::ClearAll();
        if (sOnResetStart) sOnResetStart();
    }
    sAllModules.Sort([](const std::shared_ptr<TvGameModule>& a, const std::shared_ptr<TvGameModule>& b) { return SortFunc(*a, *b); });
    CallOnAllModule(pState);
    if (pState == ModuleState::Dispose) {
        for (auto& module : sAllModules) sRetired.push_back(std::move(module));
        // From here lookups find nothing, so a GetModule call in the end hook creates a new
        // module.
        sAllModules.Clear();
        if (sOnResetEnd) sOnResetEnd();
    }
}

void ModuleEntry::ReleaseRetired() {
    // A module's destructor may reset again; release a moved-out batch.
    while (!sRetired.empty()) {
        std::vector<std::shared_ptr<TvGameModule>> batch;
        batch.swap(sRetired);
    }
}

} // namespace Lorq
