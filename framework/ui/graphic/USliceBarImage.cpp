/*
 * Draws a sliced sprite as a bar of three quads side by side, or leaves the mesh to the base
 * image. AddBar works out four x edges and the four matching u edges, and each neighbouring pair
 * becomes one AddQuad. The cut is only across the width: v runs over the whole outer range in each
 * quad, so the top and bottom borders stretch with the height.
 */
#include "framework/ui/graphic/USliceBarImage.h"

#include <algorithm>

#include "engine/core/RectTransform.h"

namespace Lorq {

void USliceBarImage::AddQuad(Eng::VertexHelper& pVh, Eng::Vector2 pPosMin, Eng::Vector2 pPosMax, Eng::Color32 pColor, Eng::Vector2 pUvMin,
                             Eng::Vector2 pUvMax) {
    const int first = pVh.currentVertCount();
    pVh.AddVert({pPosMin.x, pPosMin.y}, pColor, {pUvMin.x, pUvMin.y});
    pVh.AddVert({pPosMin.x, pPosMax.y}, pColor, {pUvMin.x, pUvMax.y});
    pVh.AddVert({pPosMax.x, pPosMax.y}, pColor, {pUvMax.x, pUvMax.y});
    pVh.AddVert({pPosMax.x, pPosMin.y}, pColor, {pUvMax.x, pUvMin.y});
    pVh.AddTriangle(first, first + 1, first + 2);
    pVh.AddTriangle(first + 2, first + 3, first);
}

void USliceBarImage::OnPopulateMesh(Eng::VertexHelper& pVh) {
    // The bar replaces the plain mesh, so that is built only when it is what shows.
    if (!sprite || type != Type::Sliced) {
        Eng::Image::OnPopulateMesh(pVh);
        return;
    }
    AddBar(pVh);
}

void USliceBarImage::AddBar(Eng::VertexHelper& pVh) const {
    pVh.Clear();
    Eng::RectTransform* rt = rectTransform();
    if (!rt) return;
    const Eng::Rect rect = rt->rect();
    const float w = rect.width;
    // The mesh is already cleared, so an empty rect shows nothing, and the divisions by w below
    // are never reached with zero.
    if (w <= 0) return;
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    const float ppu = pixelsPerUnit();
    const Eng::Vector4 border = GetAdjustedBorders(sprite->border() / ppu, rect);
    const Eng::Vector4 outer = sprite->outerUV(), inner = sprite->innerUV();
    // The fill at which both caps just fit. With caps of 20 in a width of 200 it is 0.2: a fill of
    // 0.1 gives edges 0, 10, 10, 20 with an empty middle quad, a fill of 0.5 gives 0, 20, 80, 100.
    const float threshold = (border.x + border.z) / w;
    float x[4], u[4];
    x[0] = 0;
    u[0] = outer.x;
    u[3] = outer.z;
    if (f < threshold) {
        // Two halves of the filled width, each the outer part of its cap: the share of the
        // sprite's width that half a fill covers at the sprite's own scale.
        x[1] = x[2] = f * w / 2;
        x[3] = f * w;
        const float textureWidth = sprite->texture() ? static_cast<float>(sprite->texture()->width()) : sprite->rect().width;
        const float shown = f * w / 2 * ppu / textureWidth;
        u[1] = outer.x + shown;
        u[2] = outer.z - shown;
    } else {
        // From the threshold on, w * f is at least both caps together, so x[2] never falls left of
        // x[1].
        x[1] = border.x;
        x[2] = w * f - border.z;
        x[3] = w * f;
        u[1] = inner.x;
        u[2] = inner.z;
    }
    const Eng::Color32 c(color);
    for (int i = 0; i < 3; ++i)
        AddQuad(pVh, {rect.x + x[i], rect.y}, {rect.x + x[i + 1], rect.yMax()}, c, {u[i], outer.y}, {u[i + 1], outer.w});
}

const Eng::ComponentFields& USliceBarImage::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<USliceBarImage>("USliceBarImage", &Eng::Image::Fields(), {});
    return sFields;
}

} // namespace Lorq
