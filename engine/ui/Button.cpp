/*
 * Runs onClick for left clicks on an interactable control, and describes the component's fields as
 * an extension of Selectable's.
 */
#include "engine/ui/Button.h"

namespace Eng {

void Button::OnPointerClick(PointerEventData& pData) {
    if (pData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}

const ComponentFields& Button::Fields() {
    static const ComponentFields sFields = ComponentFields::Of<Button>("Button", &Selectable::Fields(), {});
    return sFields;
}

} // namespace Eng
