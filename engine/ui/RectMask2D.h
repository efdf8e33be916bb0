#pragma once
#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
#include "engine/math/Rect.h"

namespace Eng {

// Clips the graphics below this object to its rectangle, for drawing and for pointer input (the
// mask of a scroll view).
class RectMask2D : public Component {
public:
    const char* TypeName() const override { return "RectMask2D"; }
    // The clip rectangle in screen pixels: the bounds of the object's UI rectangle.
    Rect canvasRect() const;
    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }
};

} // namespace Eng
