/*
 * Carries the order and zPos numbers held by a window into its canvas and its transform. Refresh
 * makes both writes when isLayerDirty is set and then clears the flag, so a repeated call writes
 * nothing until the window is marked again.
 */
#include "framework/ui/WindowRefreshHelper.h"

#include "engine/ui/Canvas.h"
#include "framework/ui/BUController.h"

namespace Lorq {

void WindowRefreshHelper::Refresh(BUController* pUiObj) {
    if (!pUiObj->HasGameObject()) return;
    if (pUiObj->isLayerDirty) {
        RefreshOrder(pUiObj);
        RefreshZIndex(pUiObj);
    }
    pUiObj->isLayerDirty = false;
}

void WindowRefreshHelper::RefreshOrder(BUController* pUiObj) {
    Eng::GameObject* go = pUiObj->gameObject();
    Eng::Canvas* canvas = go ? go->GetComponent<Eng::Canvas>() : nullptr;
    // Without a canvas the window gets no OnOrderChange call either.
    if (!canvas) return;
    canvas->overrideSorting = true;
    canvas->sortingOrder = pUiObj->order;
    pUiObj->OnOrderChange();
}

void WindowRefreshHelper::RefreshZIndex(BUController* pUiObj) {
    Eng::Transform* t = pUiObj->transform();
    if (!t) return;
    Eng::Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, p.y, static_cast<float>(pUiObj->zPos)});
}

} // namespace Lorq
