#pragma once
#include "engine/core/ComponentFields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Image.h"

namespace Lorq {

// A horizontal bar that fills from the left by fillAmount while keeping its end caps (the
// sprite's left and right border). A sliced bar filled less than its two caps are wide shows two
// halves of the filled width, each the outer part of its cap. Without a sprite, or of another
// image type, it draws as a plain image.
class USliceBarImage : public Eng::Image {
public:
    const char* TypeName() const override { return "USliceBarImage"; }

    void OnPopulateMesh(Eng::VertexHelper& pVh) override;
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

    // pBorder (left, bottom, right, top) shrunk so that opposite edges fit pRect.
    static Eng::Vector4 GetAdjustedBorders(Eng::Vector4 pBorder, const Eng::Rect& pRect) {
        return Eng::Image::GetAdjustedBorders(pBorder, pRect);
    }
    // Four vertices (min-min, min-max, max-max, max-min) and the triangles (0, 1, 2), (2, 3, 0).
    static void AddQuad(Eng::VertexHelper& pVh, Eng::Vector2 pPosMin, Eng::Vector2 pPosMax, Eng::Color32 pColor, Eng::Vector2 pUvMin,
                        Eng::Vector2 pUvMax);

private:
    void AddBar(Eng::VertexHelper& pVh) const;
};

} // namespace Lorq
