/*
 * Reports presses and releases on an object together with its number. Get() reuses a listener
 * already on the object, so callers share its handlers and the latest number given applies to them
 * all.
 */
#include "framework/ui/listener/UDownUpListener.h"

#include "engine/loop/Time.h"
#include "framework/util/UIUtil.h"

namespace Lorq {

UDownUpListener* UDownUpListener::Get(Eng::GameObject* pGo) {
    if (!pGo) return nullptr;
    // Done before the lookup, so the object is set up for raycasts even when the listener already
    // exists.
    UIUtil::AddRaycastTarget(pGo);
    if (auto* found = pGo->GetComponent<UDownUpListener>()) return found;
    return pGo->AddComponent<UDownUpListener>().get();
}

UDownUpListener* UDownUpListener::Get(Eng::Component* pComp) { return pComp ? Get(pComp->gameObject()) : nullptr; }

UDownUpListener* UDownUpListener::Get(Eng::GameObject* pGo, int pData) {
    UDownUpListener* listener = Get(pGo);
    if (listener) listener->mData = pData;
    return listener;
}

UDownUpListener* UDownUpListener::Get(Eng::Component* pComp, int pData) { return pComp ? Get(pComp->gameObject(), pData) : nullptr; }

void UDownUpListener::OnPointerDown(Eng::PointerEventData& /*pData*/) {
    const float now = Eng::Time::realtimeSinceStartup();
    // Only presses are held back: with presses at 5.0 and 5.2 s, onDown runs once but onUp twice,
    // so an onUp handler can't count on a matching onDown.
    if (now - mLastDownTime <= kGapime) return;
    mLastDownTime = now;
    if (onDown) onDown.Invoke(gameObject(), mData);
}

void UDownUpListener::OnPointerUp(Eng::PointerEventData& /*pData*/) {
    if (onUp) onUp.Invoke(gameObject(), mData);
}

void UDownUpListener::OnDestroy() {
    onDown.Clear();
    onUp.Clear();
}

} // namespace Lorq
