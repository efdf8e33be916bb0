/*
 * Shows "+" messages that rise and fade, reusing their labels. A label passes from mWait to
 * mLoading in Play, to mRunning when Update starts it, and back to mWait in OnAnimOver. Awake must
 * have found the template label first, or Play has nothing to copy.
 */
#include "framework/ui/anim/UAddCoinAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/widget/UText.h"

namespace Lorq {

void UAddCoinAnim::Awake() {
    Eng::Transform* self = transform();
    if (self->childCount() > 0) mLabel = self->GetChild(0)->gameObject()->GetComponent<UText>();
    if (mLabel) {
        mLabel->gameObject()->SetActive(false);
        mStartValue = mLabel->transform()->localPosition();
    }
    gameObject()->SetActive(true);
}

void UAddCoinAnim::Play(const std::string& pMsg) {
    UText* label = nullptr;
    // A finished label is reused before a new copy is made, so copies grow only to the number in
    // use at once.
    if (mWait.Count() > 0) {
        label = mWait.PopFirst();
    } else if (mLabel) {
        auto copy = Eng::Instantiate(*mLabel->gameObject(), transform());
        copy->transform()->SetLocalPosition(mStartValue);
        label = copy->GetComponent<UText>();
    }
    if (!label) return;
    label->SetText("+" + pMsg);
    mLoading.Add(label);
}

void UAddCoinAnim::Update() {
    // Starts are at least 11 updates apart: the counter leaves the starting update at 1 and reads
    // 11 eleven updates later. It also counts while nothing waits, so after a pause a message
    // starts at the next update.
    if (mLoading.Count() > 0 && mGap >= 11) {
        StartLabel(mLoading.GetFirst());
        mGap = 0;
    }
    ++mGap;
}

void UAddCoinAnim::StartLabel(UText* pLabel) {
    mLoading.Remove(pLabel);
    pLabel->gameObject()->SetActive(true);
    mRunning.Add(pLabel);
    StartCoroutine(Run(pLabel));
}

Eng::Routine UAddCoinAnim::Run(UText* pLabel) {
    co_await Eng::WaitForSeconds{waitTime};
    Eng::Tweens::LocalMove(pLabel->transform(), mStartValue + Eng::Vector3{0, moveGap, 0}, 1).OnComplete([this] { OnAnimOver(); });
    // A reused label ended its last fade at alpha 0, so it must be made opaque before fading
    // again.
    pLabel->color.a = 1;
    Eng::Tweens::Fade(pLabel, 0, 1);
}

void UAddCoinAnim::OnAnimOver() {
    if (mRunning.Count() == 0) return;
    // The finished label is not passed in; the oldest running one is taken. This relies on labels
    // finishing in the order they started, which equal wait and move times give.
    UText* label = mRunning.PopFirst();
    Eng::Tweens::Kill(label->transform());
    // The fade is tied to the label, not its transform, so it needs its own Kill before the label
    // is reused.
    Eng::Tweens::Kill(label);
    label->transform()->SetLocalPosition(mStartValue);
    label->gameObject()->SetActive(false);
    mWait.Add(label);
}

UAddCoinAnim* UAddCoinAnim::SetOrder(int pNewOrder) {
    Eng::Canvas* canvas = gameObject()->GetComponent<Eng::Canvas>();
    if (!canvas) canvas = gameObject()->AddComponent<Eng::Canvas>().get();
    // A nested canvas follows its parent's sorting unless this is set, and sortingOrder would then
    // have no effect.
    canvas->overrideSorting = true;
    canvas->sortingOrder = pNewOrder;
    return this;
}

const Eng::ComponentFields& UAddCoinAnim::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UAddCoinAnim>("UAddCoinAnim", nullptr,
                                                                                       {
                                                                                           {"waitTime", &UAddCoinAnim::waitTime},
                                                                                           {"moveGap", &UAddCoinAnim::moveGap},
                                                                                       });
    return sFields;
}

} // namespace Lorq
