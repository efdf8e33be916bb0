/*
 * Runs an on/off toggle shown by two child objects, one for each state. Init must come first: it
 * finds the children, the group and the index and hooks up the click. After that clicks arrive in
 * OnToggleClick and code uses Set, both working on isToggleOn. A toggle without a group reports to
 * its own callback; in a Menu group it is handed to the group instead.
 */
#include "framework/ui/widget/UToggle.h"

#include "engine/core/Transform.h"
#include "framework/ui/listener/UClickListener.h"
#include "framework/ui/widget/UToggleGroup.h"

namespace Lorq {

namespace {
// The position among the siblings that carry a toggle: the index a group knows the toggle by.
int ToggleIndexAmongSiblings(Eng::Transform* pSelf) {
    // Needs a parent; Init calls this only after finding the group on one.
    Eng::Transform* parent = pSelf->parent();
    int n = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        Eng::Transform* child = parent->GetChild(i);
        // Compared before counting, so the toggle does not count itself: after one toggle and one
        // plain label it gets 1.
        if (child == pSelf) return n;
        if (child->gameObject()->GetComponent<UToggle>()) ++n;
    }
    return n;
}

// A missing child gives an empty handle, which Show skips.
Eng::Handle<Eng::GameObject> ChildNamed(Eng::Transform* pSelf, const char* pName) {
    Eng::Transform* t = pSelf->Find(pName);
    return t ? Eng::Handle<Eng::GameObject>(t->gameObject()->shared()) : nullptr;
}
} // namespace

UToggle* UToggle::Init(::Lorq::OnToggleClick pOnValueChanged) {
    // A second call changes nothing, and the callback it brings is dropped.
    if (mInit) return this;
    gameObject()->SetActive(true);
    mBackground = ChildNamed(transform(), "Background");
    mForeground = ChildNamed(transform(), "Foreground");
    UClickListener::Get(gameObject())->onSingleClick.Add(this, &UToggle::OnToggleClick);
    Eng::Transform* parent = transform()->parent();
    // Only the direct parent is searched for a group.
    mGroup = parent ? parent->gameObject()->GetComponent<UToggleGroup>() : nullptr;
    index = mGroup ? ToggleIndexAmongSiblings(transform()) : transform()->GetSiblingIndex();
    // Shows the starting state without raising the callback, which is stored only afterwards.
    if (isToggleOn) RawOn();
    else RawOff();
    mInit = true;
    mOnValueChanged = std::move(pOnValueChanged);
    return this;
}

void UToggle::Show(bool pOn) {
    if (Eng::GameObject* fg = mForeground.Get()) fg->SetActive(pOn);
    if (Eng::GameObject* bg = mBackground.Get()) bg->SetActive(!pOn);
}

void UToggle::RawOn() {
    isToggleOn = true;
    Show(true);
}

void UToggle::RawOff() {
    isToggleOn = false;
    Show(false);
}

// State and look change before anyone is told, and with pEvent false nobody is. Setting the state
// it already has still notifies.
UToggle* UToggle::Set(bool pIsOn, bool pEvent) {
    if (pIsOn) RawOn();
    else RawOff();
    if (!pEvent) return this;
    if (mGroup) {
        if (mGroup->toggleType() == ToggleGroupType::Menu) mGroup->HandleMenuMode(this);
    } else if (mOnValueChanged) {
        mOnValueChanged(index, isToggleOn);
    }
    return this;
}

void UToggle::OnToggleClick() {
    isToggleOn = !isToggleOn;
    // A grouped click returns before Show and the callback; a Menu group receives the toggle with
    // its flag already flipped.
    if (mGroup) {
        if (mGroup->toggleType() == ToggleGroupType::Menu) mGroup->HandleMenuMode(this);
        return;
    }
    Show(isToggleOn);
    if (mOnValueChanged) mOnValueChanged(index, isToggleOn);
}

const Eng::ComponentFields& UToggle::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UToggle>("UToggle", nullptr,
                                                                                  {
                                                                                      {"isToggleOn", &UToggle::isToggleOn},
                                                                                  });
    return sFields;
}

} // namespace Lorq
