#pragma once
#include "engine/core/Component.h"

namespace Eng {

// Pointer input for a canvas. Canvases take pointer input whether or not they carry one; a
// disabled raycaster on a canvas's object turns pointer input off for that canvas and the
// canvases nested in it.
class GraphicRaycaster : public Component {
public:
    const char* TypeName() const override { return "GraphicRaycaster"; }
    bool ignoreReversedGraphics = true;
    std::shared_ptr<Component> Clone() const override {
        auto r = std::make_shared<GraphicRaycaster>();
        r->ignoreReversedGraphics = ignoreReversedGraphics;
        return r;
    }
};

} // namespace Eng
