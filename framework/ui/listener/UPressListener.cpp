/*
 * Repeats onPress while a control is held and raises onClick for a short tap. It takes its down
 * and up events from a UDownUpListener on the same object, and counts delay and gap in Update
 * calls.
 */
#include "framework/ui/listener/UPressListener.h"

#include "framework/ui/listener/UDownUpListener.h"

namespace Lorq {

UPressListener* UPressListener::Get(Eng::GameObject* pGo, int pGapFrame, int pDelayTime) {
    if (!pGo) return nullptr;
    // An existing listener keeps its gap and delay; the arguments are ignored.
    if (auto* found = pGo->GetComponent<UPressListener>()) return found;
    auto listener = pGo->AddComponent<UPressListener>();
    listener->mGapFrame = pGapFrame;
    listener->mDelayTime = listener->mDelayVal = pDelayTime;
    listener->mIsDown = false;
    return listener.get();
}

void UPressListener::Start() {
    mData = 1;
    UDownUpListener* downUp = UDownUpListener::Get(gameObject());
    downUp->onDown.Add(this, &UPressListener::OnDown);
    downUp->onUp.Add(this, &UPressListener::OnUp);
}

void UPressListener::OnDown(Eng::GameObject* /*pGo*/, int /*pData*/) {
    mIsDown = true;
    mExecFrame = 0;
    mDelayVal = mDelayTime;
}

void UPressListener::Update() {
    if (!mIsDown) return;
    // With delay 3 and gap 5, onPress fires on updates 3, 8, 13 and so on.
    --mDelayVal;
    if (mDelayVal > 0) return;
    if (mExecFrame <= 0) {
        if (onPress) onPress.Invoke(gameObject(), mData);
        mExecFrame = mGapFrame;
    }
    --mExecFrame;
}

void UPressListener::OnUp(Eng::GameObject* /*pGo*/, int /*pData*/) {
    if (mIsDown) {
        // A release after the delay gives one last onPress; an earlier one counts as a click.
        if (onPress && mDelayVal <= 0) onPress.Invoke(gameObject(), mData);
        else if (onClick) onClick.Invoke(gameObject(), mData);
    }
    mIsDown = false;
}

void UPressListener::OnApplicationPause(bool /*pPaused*/) { OnUp(gameObject(), mData); }

void UPressListener::OnDestroy() {
    OnUp(gameObject(), mData);
    // The UDownUpListener may live on, so it must not keep handlers bound to this object.
    if (auto* downUp = gameObject() ? gameObject()->GetComponent<UDownUpListener>() : nullptr) {
        downUp->onDown.Remove(this, &UPressListener::OnDown);
        downUp->onUp.Remove(this, &UPressListener::OnUp);
    }
}

} // namespace Lorq
