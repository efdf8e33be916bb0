#pragma once
#include <string>

#include "engine/core/ComponentFields.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Eng {

class ToggleGroup;

// An on/off control: a click flips it (while interactable); its graphic (a check mark) is enabled
// only while it is on. In a group, turning one on turns the others off, and unless the group
// allows switching off, a click on the toggle that is on leaves it on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    ~Toggle() override;
    const char* TypeName() const override { return "Toggle"; }

    UIEvent<bool> onValueChanged;

    bool isOn() const { return mIsOn; }
    // Sets the value; pNotify calls onValueChanged when it changed.
    void SetIsOn(bool pOn, bool pNotify = true);
    void SetIsOnWithoutNotify(bool pOn) { SetIsOn(pOn, false); }

    Graphic* graphic() const { return mGraphic.Get(); }
    void SetGraphic(Graphic* pGraphic);
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* pGroup);
    // Templates name the graphic by its path below the toggle ("Checkmark"); found at Start.
    std::string graphicPath;

    void OnPointerClick(PointerEventData& pData) override;
    void Start() override;
    void OnDestroy() override;
    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }

private:
    void ShowGraphic();

    bool mIsOn = true;
    Handle<Graphic> mGraphic;
    Handle<ToggleGroup> mGroup;
};

} // namespace Eng
