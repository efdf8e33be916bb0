#pragma once
#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
#include "engine/math/Vector2.h"

namespace Eng {

// Sets the scale factor of the root canvas on its object. The defaults are this game's layout:
// scale with the screen size, expand, 720 x 1280 portrait, so a canvas is at least 720 wide and
// 1280 high in canvas units and the reference layout always fits. Changes to the fields apply at
// the next raycast or draw, or at once through Apply().
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    const char* TypeName() const override { return "CanvasScaler"; }

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720, 1280};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0; // MatchWidthOrHeight: 0 width, 1 height, between in log space
    float scaleFactor = 1;        // ConstantPixelSize

    // The factor for the current screen size.
    float ComputeScaleFactor() const;
    // Re-lays out the canvas now.
    void Apply();

    void OnEnable() override { Apply(); }
    void OnDisable() override;
    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }
};

} // namespace Eng
