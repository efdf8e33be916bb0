/*
 * Holds plain pointers to toggles that register and unregister themselves, and switches the others
 * off when one reports that it is on. Switching off goes back through SetIsOn, which reports only
 * on-changes, so the calls do not loop.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace Eng {

void ToggleGroup::RegisterToggle(Toggle* pToggle) {
    if (pToggle && std::find(mToggles.begin(), mToggles.end(), pToggle) == mToggles.end()) mToggles.push_back(pToggle);
}

void ToggleGroup::UnregisterToggle(Toggle* pToggle) { std::erase(mToggles, pToggle); }

void ToggleGroup::NotifyToggleOn(Toggle* pToggle) {
    // Indexed because SetIsOn runs listeners, and one that registers a toggle may reallocate the
    // vector.
    for (std::size_t i = 0; i < mToggles.size(); ++i)
        if (mToggles[i] != pToggle && mToggles[i]->isOn()) mToggles[i]->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(mToggles.begin(), mToggles.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool pNotify) {
    const bool allow = allowSwitchOff;
    // Listeners called during the loop see allowSwitchOff as true; the saved value returns
    // afterwards.
    allowSwitchOff = true;
    for (std::size_t i = 0; i < mToggles.size(); ++i) mToggles[i]->SetIsOn(false, pNotify);
    allowSwitchOff = allow;
}

const ComponentFields& ToggleGroup::Fields() {
    static const ComponentFields sFields = ComponentFields::Of<ToggleGroup>("ToggleGroup", nullptr,
                                                                            {{"allowSwitchOff", &ToggleGroup::allowSwitchOff}});
    return sFields;
}

} // namespace Eng
