/*
 * Copies the control table of a window's template into two maps, one for single objects and one
 * for lists, so that each lookup by name is one hash search. Register has to run first, as the
 * maps are empty until then. The transform accessors ask the controller on each call and give null
 * without one.
 */
#include "framework/ui/UControllerAgentBase.h"

#include "framework/base/TLogger.h"
#include "framework/ui/BUController.h"

namespace Lorq {

void UControllerAgentBase::Register(BUController* pController, IULoadData* pLoadedData, GUIUniversalComp* pComp) {
    mController = pController;
    mLoadedData = pLoadedData;
    mComps.clear();
    mCompsList.clear();
    if (!pComp) {
        Eng::GameObject* go = pController ? pController->gameObject() : nullptr;
        // Both maps stay empty in this case, so no name is found; the added component still serves
        // as routineHost.
        mUniversalComp = go ? go->AddComponent<GUIUniversalComp>() : nullptr;
        return;
    }
    mUniversalComp = std::static_pointer_cast<GUIUniversalComp>(pComp->shared_from_this());
    for (const std::string& missing : pComp->Resolve())
        TLogger::Error("T_UI=bundle UIModule/" + pController->uiName() + ", template \"" + pController->prefabName() + "\": control " +
                       missing + " names no object of the template; the control is left out");
    for (const auto& item : pComp->resources.componentItems) {
        // One item may enter both maps. emplace keeps the first entry, so a later item with the
        // same key changes nothing.
        if (item.value) mComps.emplace(item.key, item.value);
        if (item.hasValues) mCompsList.emplace(item.key, item.values);
    }
}

Eng::GameObject* UControllerAgentBase::Get(const std::string& pName) const {
    auto it = mComps.find(pName);
    return it == mComps.end() ? nullptr : it->second.Get();
}

const std::vector<Eng::Handle<Eng::GameObject>>* UControllerAgentBase::GetList(const std::string& pName) const {
    auto it = mCompsList.find(pName);
    return it == mCompsList.end() || it->second.empty() ? nullptr : &it->second;
}

Eng::GameObject* UControllerAgentBase::gameObject() const { return mController ? mController->gameObject() : nullptr; }
Eng::Transform* UControllerAgentBase::transform() const { return mController ? mController->transform() : nullptr; }
Eng::RectTransform* UControllerAgentBase::rectTransform() const { return mController ? mController->rectTransform() : nullptr; }

} // namespace Lorq
