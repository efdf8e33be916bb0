/*
 * Clones the slider as its own kind through CopySettingsTo.
 */
#include "framework/ui/widget/USlider.h"

namespace Lorq {

std::shared_ptr<Eng::Component> USlider::Clone() const {
    auto copy = std::make_shared<USlider>();
    CopySettingsTo(*copy);
    return copy;
}

} // namespace Lorq
