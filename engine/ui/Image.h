#pragma once
#include <memory>

#include "engine/core/ComponentFields.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Eng {

// A UI graphic showing a sprite tinted by its colour, or a plain coloured rectangle without one.
// Filled images show part of the sprite: a bar (Horizontal, Vertical) or a clock sweep
// (Radial360), by fillAmount from fillOrigin. Sliced images draw a sprite with a border as nine
// parts: the corners keep their size, the edges stretch along their side and the centre both ways
// (left out when fillCenter is off); a rectangle smaller than two edges shrinks them evenly. A
// sprite without a border draws as Simple.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
    // 1 right, 2 top, 3 left.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    const char* TypeName() const override { return "Image"; }

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool fillCenter = true;

    // The sprite's size at 100 pixels per unit (its pixel size for the usual sprites).
    void SetNativeSize();
    // Sprite pixels per rectangle unit: the sprite's pixels per unit over the canvas's 100.
    float pixelsPerUnit() const;
    // pBorder (left, bottom, right, top, in rectangle units) shrunk so that opposite edges fit
    // pRect: when left + right exceeds the width both shrink in proportion; likewise bottom and top.
    static Vector4 GetAdjustedBorders(Vector4 pBorder, const Rect& pRect);

    const Texture2D* mainTexture() const override { return sprite ? sprite->texture().get() : nullptr; }
    void OnPopulateMesh(VertexHelper& pVh) override;
    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }

private:
    Rect DrawRect(const Rect& pRect) const;
    Rect UvRect() const;
    void AddRadial(VertexHelper& pVh, const Rect& pRect, Color32 pColor) const;
    void AddSliced(VertexHelper& pVh, const Rect& pRect, Color32 pColor) const;
};

} // namespace Eng
