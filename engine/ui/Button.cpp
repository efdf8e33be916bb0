/*
 * Runs onClick for left clicks while the button is interactable, and ignores other clicks.
 */
#include "engine/ui/Button.h"

namespace Eng {

void Button::OnPointerClick(PointerEventData& pData) {
    if (pData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}

// Listeners on onClick are not copied, so a clone starts with none.
std::shared_ptr<Component> Button::Clone() const {
    auto b = std::make_shared<Button>();
    b->interactable = interactable;
    return b;
}

} // namespace Eng
