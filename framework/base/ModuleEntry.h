#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/base/ExList.h"
#include "framework/base/TvGameModule.h"

namespace Lorq {

// The module registry: creates modules by exact type and broadcasts life-cycle states to them in
// priority order.
class ModuleEntry {
public:
    using Factory = std::function<std::unique_ptr<TvGameModule>()>;

    static ExList<std::shared_ptr<TvGameModule>> sAllModules;
    static std::vector<std::shared_ptr<TvGameModule>> sRetired;

    // What a reset clears outside the registry, handed in by the rooms above it: run as a Dispose
    // broadcast starts (the frame driver empties its lists and queue) and once every module is
    // forgotten (the facade drops its accessors). Either may be unset.
    static inline void (*sOnResetStart)() = nullptr;
    static inline void (*sOnResetEnd)() = nullptr;

    template <class T>
    static T* GetModule() {
        TvGameModule* found = FindModule<T>();
        if (!found) found = CreateModule(typeid(T), [] { return std::unique_ptr<TvGameModule>(new T()); });
        return static_cast<T*>(found);
    }

    // The first registered module whose run-time type is exactly T (a derived type does not match).
    template <class T>
    static TvGameModule* FindModule() {
        return FindModule(typeid(T));
    }
    static TvGameModule* FindModule(const std::type_info& pType);

    // Constructs, registers and initialises a module; a factory that yields nothing is misuse.
    static TvGameModule* CreateModule(const std::type_info& pType, const Factory& pFactory);

    static void OnEvent(ModuleState pState);
    // Modules forgotten by a reset stay alive until this is called (at the end of the frame's late
    // pass), because the reset may come from inside one of their own callbacks.
    static void ReleaseRetired();
    static void CallOnAllModule(ModuleState pState);
    static int SortFunc(const TvGameModule& pLeft, const TvGameModule& pRight);

    // The readable full name of a type ("Lorq::TimerManager").
    static std::string TypeName(const std::type_info& pType);
};

} // namespace Lorq
