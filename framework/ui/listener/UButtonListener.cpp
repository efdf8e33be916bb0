/*
 * Finds or adds the click listener of an object and passes on its clicks, dropping those that come
 * too soon. The Get() overloads end in the one that takes just an object, and a null argument
 * gives null back.
 */
#include "framework/ui/listener/UButtonListener.h"

#include "engine/loop/Time.h"
#include "framework/util/UIUtil.h"

namespace Lorq {

UButtonListener* UButtonListener::Get(Eng::GameObject* pGo) {
    if (!pGo) return nullptr;
    UIUtil::AddRaycastTarget(pGo);
    if (auto* found = pGo->GetComponent<UButtonListener>()) return found;
    return pGo->AddComponent<UButtonListener>().get();
}

UButtonListener* UButtonListener::Get(Eng::Component* pComp) { return pComp ? Get(pComp->gameObject()) : nullptr; }

UButtonListener* UButtonListener::Get(Eng::GameObject* pGo, int pData) {
    UButtonListener* listener = Get(pGo);
    if (listener) listener->mData = pData;
    return listener;
}

UButtonListener* UButtonListener::Get(Eng::Component* pComp, int pData) { return pComp ? Get(pComp->gameObject(), pData) : nullptr; }

void UButtonListener::OnPointerClick(Eng::PointerEventData& /*pData*/) {
    const float now = Eng::Time::realtimeSinceStartup();
    // A refused click leaves the mark alone: of clicks at 10.0, 10.2 and 10.4 s, the first and
    // third pass.
    if (now - mLastClickTime <= kGapime) return;
    mLastClickTime = now;
    if (onIntClick) onIntClick.Invoke(mData);
    if (onClick) onClick.Invoke();
    if (onEachButtonClick) onEachButtonClick.Invoke();
}

void UButtonListener::OnDestroy() {
    // The static event is shared by all buttons, so it must outlive this one.
    onClick.Clear();
    onIntClick.Clear();
}

} // namespace Lorq
