#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Eng {

// A UI graphic showing a sprite (or a plain colored rectangle without one).
class Image : public Graphic {
public:
    const char* TypeName() const override { return "Image"; }

    std::shared_ptr<Sprite> sprite;

    std::shared_ptr<Component> Clone() const override;
};

} // namespace Eng
