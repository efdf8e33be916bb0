/*
 * Gathers the toggles on direct children into one list and routes clicks and scripted changes
 * through it. Init has to run first: until then the list is empty and each index lookup finds
 * nothing. Clicks enter through OnToggleChanged, while NotifyOn and NotifyOff change one toggle by
 * its list position.
 */
#include "framework/ui/widget/UToggleGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Lorq {

UToggleGroup* UToggleGroup::Init(ToggleGroupType pType, OnToggleClick pValueChanged) {
    if (mInit) return this;
    mToggleList.clear();
    Eng::Transform* t = transform();
    // Children toggle, label, toggle give the indices 0 and 1: a child without a toggle leaves no
    // gap.
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* toggle = t->GetChild(i)->gameObject()->GetComponent<UToggle>()) {
            // The toggle reports the number NotifyOn takes, whichever of the two is set up first.
            toggle->index = static_cast<int>(mToggleList.size());
            mToggleList.push_back(toggle);
        }
    mToggleType = pType;
    mOnValueChanged = std::move(pValueChanged);
    mInit = true;
    return this;
}

UToggle* UToggleGroup::At(int pIndex) const {
    return pIndex >= 0 && pIndex < static_cast<int>(mToggleList.size()) ? mToggleList[pIndex] : nullptr;
}

UToggleGroup* UToggleGroup::SelectFirst() {
    // With no toggles, the lookup gives null and this does nothing.
    NotifyOn(0, false);
    return this;
}

void UToggleGroup::NotifyOn(int pIndex, bool pForceSendEvent) {
    UToggle* toggle = At(pIndex);
    if (!toggle) return;
    toggle->RawOn();
    if (pForceSendEvent && mOnValueChanged) mOnValueChanged(toggle->index, toggle->isOn());
}

void UToggleGroup::NotifyOff(int pIndex) {
    if (UToggle* toggle = At(pIndex)) toggle->RawOff();
}

void UToggleGroup::OnToggleChanged(UToggle* pToggle) {
    if (mToggleType == ToggleGroupType::Menu) HandleMenuMode(pToggle);
}

void UToggleGroup::HandleMenuMode(UToggle* pToggle) {
    for (UToggle* other : mToggleList)
        if (other != pToggle) other->RawOff();
    // The clicked toggle was skipped above, so the callback receives its state untouched by this
    // loop.
    if (mOnValueChanged) mOnValueChanged(pToggle->index, pToggle->isOn());
}

const Eng::ComponentFields& UToggleGroup::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UToggleGroup>("UToggleGroup", nullptr, {});
    return sFields;
}

} // namespace Lorq
