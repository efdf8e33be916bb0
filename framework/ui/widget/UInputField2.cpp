/*
 * Adds one caret step after the standard input's pointer-up and reuses its template fields.
 */
#include "framework/ui/widget/UInputField2.h"

namespace Lorq {

void UInputField2::OnPointerUp(Eng::PointerEventData& pData) {
    Eng::InputField::OnPointerUp(pData);
    // A field without focus stays as the base call left it.
    if (isFocused()) MoveTextEnd(false);
}

const Eng::ComponentFields& UInputField2::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UInputField2>("UInputField2", &Eng::InputField::Fields(), {});
    return sFields;
}

} // namespace Lorq
