/*
 * Keeps one process-wide map from type name to factory, with every access made under one mutex.
 */
#include "engine/assets/ComponentRegistry.h"

#include <mutex>
#include <unordered_map>

namespace Eng {

namespace {
std::mutex sLock;
// Built on first use, so even a registration made during static initialisation finds a live map.
std::unordered_map<std::string, ComponentRegistry::Factory>& Factories() {
    static std::unordered_map<std::string, ComponentRegistry::Factory> sFactories;
    return sFactories;
}
} // namespace

void ComponentRegistry::RegisterFactory(const std::string& pName, Factory pFactory) {
    std::lock_guard lock(sLock);
    Factories()[pName] = std::move(pFactory);
}

void ComponentRegistry::Unregister(const std::string& pName) {
    std::lock_guard lock(sLock);
    Factories().erase(pName);
}

// Returning a copy lets the caller run the factory without the lock, even after the name is
// unregistered.
ComponentRegistry::Factory ComponentRegistry::Find(const std::string& pName) {
    std::lock_guard lock(sLock);
    auto it = Factories().find(pName);
    return it == Factories().end() ? Factory() : it->second;
}

bool ComponentRegistry::Contains(const std::string& pName) {
    std::lock_guard lock(sLock);
    return Factories().count(pName) != 0;
}

} // namespace Eng
