#pragma once
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "framework/ui/widget/UControl.h"

namespace Lorq {

class UToggleGroup;

// (index, new state) of a toggle.
using OnToggleClick = std::function<void(int, bool)>;

// A two-state control: the child "Foreground" shows when on, "Background" when off. In a group
// the group decides what a click does.
class UToggle : public UControl {
public:
    const char* TypeName() const override { return "UToggle"; }

    bool isToggleOn = false;
    // Alone: the sibling index. In a group: the position among the group's toggles, the number
    // the group reports and NotifyOn / NotifyOff take.
    int index = 0;

    bool isOn() const { return isToggleOn; }

    // The control's own Init stays callable beside this one.
    using UControl::Init;
    // Once; later calls return at once.
    UToggle* Init(OnToggleClick pOnValueChanged);
    // Stores and shows pIsOn; with pEvent the change is also reported (to the group, or to the
    // toggle's callback) as pIsOn.
    UToggle* Set(bool pIsOn, bool pEvent);
    void OnToggleClick();
    void RawOn();
    void RawOff();

    UToggleGroup* group() const { return mGroup; }

    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

private:
    void Show(bool pOn);

    ::Lorq::OnToggleClick mOnValueChanged;
    Eng::Handle<Eng::GameObject> mBackground;
    Eng::Handle<Eng::GameObject> mForeground;
    UToggleGroup* mGroup = nullptr;
    bool mInit = false;
};

} // namespace Lorq
