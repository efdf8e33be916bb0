/*
 * Reports clicks on an object as single or double clicks. Each click checks whether a double-click
 * handler is present and takes one of two paths, which share the time mark but use it differently:
 * the single path moves it for accepted clicks only, the double path for every click.
 */
#include "framework/ui/listener/UClickListener.h"

#include "engine/loop/Time.h"
#include "framework/util/UIUtil.h"

namespace Lorq {

UClickListener* UClickListener::Get(Eng::GameObject* pGo) {
    if (!pGo) return nullptr;
    UIUtil::AddRaycastTarget(pGo);
    if (auto* found = pGo->GetComponent<UClickListener>()) return found;
    return pGo->AddComponent<UClickListener>().get();
}

UClickListener* UClickListener::Get(Eng::Component* pComp) { return pComp ? Get(pComp->gameObject()) : nullptr; }

UClickListener* UClickListener::Get(Eng::GameObject* pGo, int pData) {
    UClickListener* listener = Get(pGo);
    if (listener) listener->mData = pData;
    return listener;
}

UClickListener* UClickListener::Get(Eng::Component* pComp, int pData) { return pComp ? Get(pComp->gameObject(), pData) : nullptr; }

void UClickListener::OnPointerClick(Eng::PointerEventData& /*pData*/) {
    if (onDoubleClick.IsEmpty()) {
        SingleClick();
    } else {
        ++mClickCount;
        DoubleClick();
    }
}

void UClickListener::SingleClick() {
    // Accept() moves the mark before the handlers run, so a click raised from inside one is
    // refused.
    if (!UClickGate::Accept(mLastClickTime)) return;
    if (onClick) onClick.Invoke(gameObject(), mData);
    if (onSingleClick) onSingleClick.Invoke();
    if (mUseGlobalEvent && onEachClick) onEachClick.Invoke();
}

void UClickListener::DoubleClick() {
    const float now = Eng::Time::realtimeSinceStartup();
    const float gap = now - mLastClickTime;
    // A second click that comes too late counts as the first of a new pair: with clicks at 1.0,
    // 1.5 and 1.6 s, the last two make the double click.
    if (gap > kDuobleClickTime && mClickCount == 2) {
        mClickCount = 1;
    } else if (mClickCount >= 2) {
        if (gap <= kDuobleClickTime && onDoubleClick) onDoubleClick.Invoke(gameObject(), mData);
        // Back to zero, so a quick third click starts a new pair instead of firing again.
        mClickCount = 0;
    }
    mLastClickTime = now;
}

void UClickListener::OnDestroy() {
    onClick.Clear();
    onDoubleClick.Clear();
}

} // namespace Lorq
