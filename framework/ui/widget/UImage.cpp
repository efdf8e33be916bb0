/*
 * Clones the image as its own kind, filled by CopyTo.
 */
#include "framework/ui/widget/UImage.h"

namespace Lorq {

std::shared_ptr<Eng::Component> UImage::Clone() const {
    auto copy = std::make_shared<UImage>();
    CopyTo(*copy);
    return copy;
}

} // namespace Lorq
