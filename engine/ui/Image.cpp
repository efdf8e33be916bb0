#include "engine/ui/Image.h"

namespace Eng {

std::shared_ptr<Component> Image::Clone() const {
    auto img = std::make_shared<Image>();
    CopyTo(*img);
    img->sprite = sprite;
    return img;
}

} // namespace Eng
