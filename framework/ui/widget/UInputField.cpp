/*
 * Clones the text input as its own kind, with the settings carried over by CopySettingsTo.
 */
#include "framework/ui/widget/UInputField.h"

namespace Lorq {

std::shared_ptr<Eng::Component> UInputField::Clone() const {
    auto copy = std::make_shared<UInputField>();
    CopySettingsTo(*copy);
    return copy;
}

} // namespace Lorq
