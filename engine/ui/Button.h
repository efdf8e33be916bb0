#pragma once
#include "engine/core/ComponentFields.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Eng {

// A clickable control: onClick runs on every click while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    const char* TypeName() const override { return "Button"; }

    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& pData) override;
    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }
};

} // namespace Eng
