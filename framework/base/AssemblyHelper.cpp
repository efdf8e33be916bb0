/*
 * Keeps a table of classes by assembly name, each with maker functions chosen by type. AddClass
 * and Unregister change the table and mark the index stale; lookups go through FindAssembly, which
 * rebuilds the index when needed and sees only assemblies whose names qualify.
 */
#include "framework/base/AssemblyHelper.h"

namespace Lorq {

namespace {
struct Registry {
    std::unordered_map<std::string, AssemblyHelper::Assembly> registered;
    // Points into registered and owns nothing, so an erased assembly must not be reached through
    // it before a rebuild.
    std::unordered_map<std::string, const AssemblyHelper::Assembly*> sAllAssembly;
    bool indexed = false;
};

Registry& State() {
    // Created on first use, so classes can be registered from static initialisers in other source
    // files.
    static Registry registry;
    return registry;
}

bool Qualifies(const std::string& pName) { return pName.find("Velqor") != std::string::npos || pName == AssemblyHelper::kCSharp; }
} // namespace

// Adding a known class returns its existing entry with its makers kept.
AssemblyHelper::ClassInfo& AssemblyHelper::AddClass(const std::string& pAssembly, const std::string& pClassName) {
    Registry& r = State();
    Assembly& assembly = r.registered[pAssembly];
    assembly.name = pAssembly;
    ClassInfo& info = assembly.classes[pClassName];
    info.fullName = pClassName;
    r.indexed = false;
    return info;
}

void AssemblyHelper::Unregister(const std::string& pAssembly) {
    State().registered.erase(pAssembly);
    // The index may still point at the erased assembly; this makes the next lookup rebuild it
    // first.
    State().indexed = false;
}

void AssemblyHelper::LoadRequireAssembly() {
    Registry& r = State();
    if (r.indexed) return;
    r.sAllAssembly.clear();
    for (const auto& [name, assembly] : r.registered)
        if (Qualifies(name)) r.sAllAssembly[name] = &assembly;
    r.indexed = true;
}

const AssemblyHelper::Assembly* AssemblyHelper::FindAssembly(const std::string& pName) {
    LoadRequireAssembly();
    auto it = State().sAllAssembly.find(pName);
    return it == State().sAllAssembly.end() ? nullptr : it->second;
}

const AssemblyHelper::ClassInfo* AssemblyHelper::GetType(const std::string& pName) {
    const Assembly* assembly = FindAssembly(pName);
    if (!assembly) return nullptr;
    auto it = assembly->classes.find(pName);
    return it == assembly->classes.end() ? nullptr : &it->second;
}

// Returns a plain function pointer, or null when the assembly, the class or a maker for that exact
// type is not found.
void* (*AssemblyHelper::FindMaker(const std::string& pAssembly, const std::string& pClassName, std::type_index pType))() {
    const Assembly* assembly = FindAssembly(pAssembly);
    if (!assembly) return nullptr;
    auto cls = assembly->classes.find(pClassName);
    if (cls == assembly->classes.end()) return nullptr;
    auto maker = cls->second.makers.find(pType);
    return maker == cls->second.makers.end() ? nullptr : maker->second;
}

} // namespace Lorq
