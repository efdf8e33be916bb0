/*
 * Clones the dropdown as its own kind, with the settings carried over by CopySettingsTo.
 */
#include "framework/ui/widget/UDropdown.h"

namespace Lorq {

std::shared_ptr<Eng::Component> UDropdown::Clone() const {
    auto copy = std::make_shared<UDropdown>();
    CopySettingsTo(*copy);
    return copy;
}

} // namespace Lorq
