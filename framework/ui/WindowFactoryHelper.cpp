/*
 * Looks up, hands over and drops cached window controllers by name or by the module they share.
 * The cache owns the controllers, so removing an entry can destroy its window object, and raw
 * pointers obtained earlier are good only while some owner remains. Take is the way to remove an
 * entry and keep the controller alive.
 */
#include "framework/ui/WindowFactoryHelper.h"

#include "framework/base/ListPool.h"
#include "framework/base/ModuleEntry.h"

namespace Lorq {

std::string WindowFactoryHelper::UnqualifiedName(const std::type_info& pType) {
    std::string full = ModuleEntry::TypeName(pType);
    // Namespaces outside any template argument list are dropped.
    int depth = 0;
    std::size_t start = 0;
    // Each "::" at depth 0 moves start behind it: for "Lorq::Box<Lorq::Item>" start becomes 6, the
    // inner "::" sits at depth 1 and is skipped, and the key is "Box<Lorq::Item>".
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        else if (full[i] == '>') --depth;
        else if (depth == 0 && full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

BUController* WindowFactoryHelper::Find(const std::string& pName) {
    auto* found = sCacheUIObj.Find(pName);
    return found ? found->get() : nullptr;
}

void WindowFactoryHelper::Remove(const std::string& pName) { sCacheUIObj.Remove(pName); }

void WindowFactoryHelper::Remove(BUController* pUiObj) {
    if (pUiObj) Remove(pUiObj->name);
}

std::shared_ptr<BUController> WindowFactoryHelper::Take(const std::string& pName) {
    auto* found = sCacheUIObj.Find(pName);
    if (!found) return nullptr;
    // Moved out before the removal, so that erasing the entry drops an empty pointer and not the
    // controller.
    std::shared_ptr<BUController> owned = std::move(*found);
    sCacheUIObj.Remove(pName);
    return owned;
}

ExList<BUController*> WindowFactoryHelper::FindModules(BUController* pUiObj) {
    ExList<BUController*> out;
    if (!pUiObj) return out;
    const std::string module = pUiObj->uiName();
    for (const auto& [key, controller] : sCacheUIObj)
        if (controller->uiName() == module) out.Add(controller.get());
    return out;
}

void WindowFactoryHelper::RemoveModules(BUController* pUiObj) {
    if (!pUiObj) return;
    ExList<std::string>* names = ListPool<std::string>::Get();
    const std::string module = pUiObj->uiName();
    names->Add(pUiObj->name);
    // Names are only collected here; removing entries inside the loop would change the dictionary
    // being walked.
    for (const auto& [key, controller] : sCacheUIObj)
        if (controller->uiName() == module) names->Add(key);
    for (const std::string& n : *names) Remove(n);
    ListPool<std::string>::Release(names);
}

void WindowFactoryHelper::DisposeObj(BUController* pUiObj) {
    if (pUiObj) pUiObj->OnUIDispose();
}

void WindowFactoryHelper::Clear() {
    // Taken out first: a dispose hook may ask for windows again.
    Cache cache = std::move(sCacheUIObj);
    sCacheUIObj.Clear();
    // A window that a hook requests lands in the emptied cache and is not visited by this walk.
    for (const auto& [key, controller] : cache) controller->OnUIDispose();
}

} // namespace Lorq
