#pragma once
#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"

namespace Eng {

// Pointer input for a canvas. Canvases take pointer input whether or not they carry one; a
// disabled raycaster on a canvas's object turns pointer input off for that canvas and the
// canvases nested in it.
class GraphicRaycaster : public Component {
public:
    const char* TypeName() const override { return "GraphicRaycaster"; }
    bool ignoreReversedGraphics = true;
    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }
};

inline const ComponentFields& GraphicRaycaster::Fields() {
    static const ComponentFields sFields = ComponentFields::Of<GraphicRaycaster>("GraphicRaycaster", nullptr,
                                                                                 {{nullptr, &GraphicRaycaster::ignoreReversedGraphics}});
    return sFields;
}

} // namespace Eng
