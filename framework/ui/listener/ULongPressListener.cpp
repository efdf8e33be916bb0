/*
 * Tells a press from a long press by game time: pointer down starts the count, Update adds to it,
 * and pointer up judges the total. The time is not reset at the release, only at the next down.
 */
#include "framework/ui/listener/ULongPressListener.h"

#include "engine/loop/Time.h"
#include "framework/util/UIUtil.h"

namespace Lorq {

ULongPressListener* ULongPressListener::Get(Eng::GameObject* pGo) {
    if (!pGo) return nullptr;
    // Runs before the look-up, so an object that already has a listener gets it as well.
    UIUtil::AddRaycastTarget(pGo);
    if (auto* found = pGo->GetComponent<ULongPressListener>()) return found;
    return pGo->AddComponent<ULongPressListener>().get();
}

ULongPressListener* ULongPressListener::Get(Eng::Component* pComp) { return pComp ? Get(pComp->gameObject()) : nullptr; }
ULongPressListener* ULongPressListener::Get(Eng::GameObject* pGo, int /*pData*/) { return Get(pGo); }
ULongPressListener* ULongPressListener::Get(Eng::Component* pComp, int /*pData*/) { return Get(pComp); }

void ULongPressListener::OnPointerDown(Eng::PointerEventData& /*pData*/) {
    mPressed = true;
    mPressTime = 0;
}

void ULongPressListener::Update() {
    if (!mPressed) return;
    mPressTime += Eng::Time::deltaTime();
    if (mPressTime >= mLongTime) {
        // Cleared before the callback, which ends the count and lets one hold fire once. With
        // mLongTime at 3 the time stops at 3 or just above, past kPressLimit, so the release
        // raises no onPress.
        mPressed = false;
        if (onLongPress) onLongPress.Invoke();
    }
}

void ULongPressListener::OnPointerUp(Eng::PointerEventData& /*pData*/) {
    mPressed = false;
    if (mPressTime < kPressLimit && onPress) onPress.Invoke();
}

void ULongPressListener::OnDestroy() {
    onPress.Clear();
    onLongPress.Clear();
}

} // namespace Lorq
