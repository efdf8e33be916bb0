/*
 * Moves the caret to the end of the text after a pointer release, provided the field has focus.
 */
#include "framework/ui/widget/UInputField2.h"

namespace Lorq {

void UInputField2::OnPointerUp(Eng::PointerEventData& pData) {
    Eng::InputField::OnPointerUp(pData);
    // Comes after the base handling so that this caret position is the one that stays.
    if (isFocused()) MoveTextEnd(false);
}

std::shared_ptr<Eng::Component> UInputField2::Clone() const {
    auto copy = std::make_shared<UInputField2>();
    CopySettingsTo(*copy);
    return copy;
}

} // namespace Lorq
