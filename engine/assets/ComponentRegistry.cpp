/*
 * Keeps two maps by type name: factories that build components, and the field tables of those
 * types that have one. Registering with a table also creates a factory that reads through it, so
 * Find serves both kinds of type alike. One lock guards both maps.
 */
#include "engine/assets/ComponentRegistry.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "engine/assets/FieldReader.h"

namespace Eng {

namespace {
std::mutex sLock;
// Built on first use, so registration also works from another file's static initialisers.
std::unordered_map<std::string, ComponentRegistry::Factory>& Factories() {
    static std::unordered_map<std::string, ComponentRegistry::Factory> sFactories;
    return sFactories;
}
std::unordered_map<std::string, const ComponentFields*>& Tables() {
    static std::unordered_map<std::string, const ComponentFields*> sTables;
    return sTables;
}
} // namespace

void ComponentRegistry::RegisterFields(const ComponentFields& pFields, const std::string& pName) {
    const std::string name = pName.empty() ? std::string(pFields.name) : pName;
    const ComponentFields* table = &pFields; // tables are static: they outlive the registry
    // RegisterFactory takes sLock itself and the mutex is not recursive, so the lock below is
    // taken only afterwards. The table must also be stored second, since RegisterFactory erases
    // the name's table.
    RegisterFactory(name, [table](const Json& pData) {
        std::shared_ptr<Component> component = table->create();
        FieldReader::Read(*table, *component, pData);
        return component;
    });
    std::lock_guard lock(sLock);
    Tables()[name] = table;
}

void ComponentRegistry::RegisterFactory(const std::string& pName, Factory pFactory) {
    std::lock_guard lock(sLock);
    Factories()[pName] = std::move(pFactory);
    // Otherwise FindFields would go on describing the type that was replaced.
    Tables().erase(pName);
}

void ComponentRegistry::Unregister(const std::string& pName) {
    std::lock_guard lock(sLock);
    Factories().erase(pName);
    Tables().erase(pName);
}

ComponentRegistry::Factory ComponentRegistry::Find(const std::string& pName) {
    std::lock_guard lock(sLock);
    auto it = Factories().find(pName);
    // Returns a copy, so the caller runs the factory without the lock and a later Unregister
    // cannot destroy it midway.
    return it == Factories().end() ? Factory() : it->second;
}

bool ComponentRegistry::Contains(const std::string& pName) {
    std::lock_guard lock(sLock);
    return Factories().count(pName) != 0;
}

const ComponentFields* ComponentRegistry::FindFields(const std::string& pName) {
    std::lock_guard lock(sLock);
    auto it = Tables().find(pName);
    return it == Tables().end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::DescribedNames() {
    std::vector<std::string> names;
    {
        std::lock_guard lock(sLock);
        for (const auto& [name, table] : Tables()) names.push_back(name);
    }
    // The map's iteration order is unspecified; sorting makes the result repeatable, and happens
    // after the lock is released.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace Eng
