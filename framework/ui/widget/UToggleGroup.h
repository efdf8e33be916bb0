#pragma once
#include <vector>

#include "engine/core/ComponentFields.h"
#include "framework/ui/widget/UControl.h"
#include "framework/ui/widget/UToggle.h"

namespace Lorq {

enum class ToggleGroupType : int { Menu = 1 };

// Radio-style toggles: the UToggle children of this object, in child order (children without
// one are skipped). In Menu mode a click turns every other toggle off and reports the clicked
// one; its own look is left to the callback (usually through NotifyOn).
class UToggleGroup : public UControl {
public:
    const char* TypeName() const override { return "UToggleGroup"; }

    // The control's own Init stays callable beside this one.
    using UControl::Init;
    // Once; later calls return at once.
    UToggleGroup* Init(ToggleGroupType pType, OnToggleClick pValueChanged);
    UToggleGroup* SelectFirst();
    const std::vector<UToggle*>& GetList() const { return mToggleList; }
    // pIndex is a toggle's index (its position in the list).
    void NotifyOn(int pIndex, bool pForceSendEvent);
    void NotifyOff(int pIndex);
    void OnToggleChanged(UToggle* pToggle);
    void HandleMenuMode(UToggle* pToggle);

    ToggleGroupType toggleType() const { return mToggleType; }

    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

private:
    UToggle* At(int pIndex) const;

    std::vector<UToggle*> mToggleList;
    OnToggleClick mOnValueChanged;
    ToggleGroupType mToggleType = ToggleGroupType::Menu;
    bool mInit = false;
};

} // namespace Lorq
