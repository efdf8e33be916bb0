/*
 * Finds or adds the listener on an object and forwards presses on its collider to the actions,
 * with the object and mData. The engine's collider callbacks go through OnMouseDown and OnMouseUp,
 * which share mDownOverUI so that a press begun over the UI stays silent through its release.
 */
#include "framework/ui/listener/UThreeDListener.h"

#include "engine/physics/Collider2D.h"

#include "framework/base/TLogger.h"
#include "framework/util/UIUtil.h"

namespace Lorq {

namespace {
bool HasCollider(const Eng::GameObject* pGo) {
    // A collider already marked destroyed does not count.
    for (const auto& c : pGo->components())
        if (dynamic_cast<const Eng::Collider2D*>(c.get()) && !c->destroyed()) return true;
    return false;
}
} // namespace

UThreeDListener* UThreeDListener::Get(Eng::GameObject* pGo) {
    if (!pGo) return nullptr;
    if (auto* found = pGo->GetComponent<UThreeDListener>()) return found;
    if (!HasCollider(pGo)) TLogger::Error("Can Not Found Collier");
    return pGo->AddComponent<UThreeDListener>().get();
}

UThreeDListener* UThreeDListener::Get(Eng::Component* pComp) { return pComp ? Get(pComp->gameObject()) : nullptr; }

UThreeDListener* UThreeDListener::Get(Eng::GameObject* pGo, int pData) {
    UThreeDListener* listener = Get(pGo);
    // This also overwrites the data of a listener that was already there, so the last caller's
    // value is the one reported.
    if (listener) listener->mData = pData;
    return listener;
}

UThreeDListener* UThreeDListener::Get(Eng::Component* pComp, int pData) { return pComp ? Get(pComp->gameObject(), pData) : nullptr; }

void UThreeDListener::OnMouseDown() {
    mDownOverUI = UIUtil::IsTouchUI();
    if (!mDownOverUI && onDown) onDown.Invoke(gameObject(), mData);
}

void UThreeDListener::OnMouseUp() {
    const bool overUI = UIUtil::IsTouchUI() || mDownOverUI;
    // Cleared at each release, before the action runs, so that one press over the UI does not mute
    // the next.
    mDownOverUI = false;
    if (!overUI && onUp) onUp.Invoke(gameObject(), mData);
}

void UThreeDListener::OnColliderPointerDown(const Eng::ColliderPointerEvent& /*pEvent*/) { OnMouseDown(); }
void UThreeDListener::OnColliderPointerUp(const Eng::ColliderPointerEvent& /*pEvent*/) { OnMouseUp(); }

} // namespace Lorq
