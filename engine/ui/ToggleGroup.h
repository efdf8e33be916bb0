#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"

namespace Eng {

class Toggle;

// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
public:
    const char* TypeName() const override { return "ToggleGroup"; }

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* pToggle);
    void UnregisterToggle(Toggle* pToggle);
    // Turns every other toggle of the group off (notifying them).
    void NotifyToggleOn(Toggle* pToggle);
    bool AnyTogglesOn() const;
    const std::vector<Toggle*>& toggles() const { return mToggles; }
    void SetAllTogglesOff(bool pNotify = true);

    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }

private:
    std::vector<Toggle*> mToggles;
};

} // namespace Eng
