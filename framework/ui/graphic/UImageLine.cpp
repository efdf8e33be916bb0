/*
 * Turns the points collected by AddPointer into a mesh. Adding a point only marks the vertices
 * dirty; OnPopulateMesh later rebuilds everything from mPointer, one DrawSegment per neighbouring
 * pair, so fewer than two points draw nothing. Each segment adds its own quad and two caps, and
 * RotateVector2 supplies both the sideways offsets and the rim of the caps.
 */
#include "framework/ui/graphic/UImageLine.h"

#include <algorithm>
#include <cmath>

namespace Lorq {

void UImageLine::AddPointer(Eng::Vector2 pPointer) {
    mPointer.Add(pPointer);
    SetVerticesDirty();
}

Eng::Vector2 UImageLine::RotateVector2(float pAngle, Eng::Vector2 pTarget, Eng::Vector2 pOrg) {
    const float rad = pAngle * 3.14159265358979f / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    const Eng::Vector2 d = pTarget - pOrg;
    return {pOrg.x + d.x * c - d.y * s, pOrg.y + d.x * s + d.y * c};
}

void UImageLine::OnPopulateMesh(Eng::VertexHelper& pVh) {
    pVh.Clear();
    for (int i = 1; i < mPointer.Count(); ++i) DrawSegment(pVh, mPointer[i - 1], mPointer[i]);
}

void UImageLine::DrawSegment(Eng::VertexHelper& pVh, Eng::Vector2 pStart, Eng::Vector2 pEnd) {
    const Eng::Vector2 along = pEnd - pStart;
    const float length = along.magnitude();
    // Points closer than this get a zero direction instead of a division by almost zero, so the
    // quad and caps shrink to nothing visible.
    const Eng::Vector2 d = length > 0.00001f ? along / length : Eng::Vector2{0, 0};
    const Eng::Vector2 side = d * radio;
    // From (0, 0) to (10, 0) with radio 5, p1 is (0, 5), p2 (0, -5), p3 (10, 5) and p4 (10, -5).
    const Eng::Vector2 p1 = pStart + RotateVector2(90, side, {0, 0});
    const Eng::Vector2 p2 = pStart + RotateVector2(-90, side, {0, 0});
    const Eng::Vector2 p3 = p1 + along, p4 = p2 + along;
    const Eng::Color32 c(color);
    const int base = pVh.currentVertCount();
    for (Eng::Vector2 p : {p1, p2, p3, p4}) pVh.AddVert(p, c, {0, 0});
    pVh.AddTriangle(base, base + 1, base + 2);
    pVh.AddTriangle(base + 2, base + 3, base + 1);
    // DrawCap sweeps clockwise from its first point to its last, so this order makes the caps
    // bulge outwards; swapped, they would fold back over the quad.
    DrawCap(pVh, pStart, p2, p1);
    DrawCap(pVh, pEnd, p3, p4);
}

void UImageLine::DrawCap(Eng::VertexHelper& pVh, Eng::Vector2 pCentre, Eng::Vector2 pFirst, Eng::Vector2 pLast) {
    const Eng::Color32 c(color);
    // A negative count from a template or script draws a flat cap instead of dividing by zero.
    const int step = 180 / (std::max(mHeadPointCount, 0) + 1);
    const int centre = pVh.currentVertCount();
    pVh.AddVert(pCentre, c, {0, 0});
    pVh.AddVert(pFirst, c, {0, 0});
    int points = 1;
    // With 7 the step is 22 whole degrees: eight points from -22 to -176, then pLast closes the
    // rest. Counts of 180 and more give step 0, where the guard prevents an endless loop.
    for (int angle = -step; step > 0 && angle > -180; angle -= step, ++points)
        pVh.AddVert(RotateVector2(static_cast<float>(angle), pFirst, pCentre), c, {0, 0});
    pVh.AddVert(pLast, c, {0, 0});
    ++points;
    for (int i = 1; i < points; ++i) pVh.AddTriangle(centre, centre + i, centre + i + 1);
}

const Eng::ComponentFields& UImageLine::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UImageLine>("UImageLine", &Eng::Image::Fields(),
                                                                                     {
                                                                                         {nullptr, &UImageLine::radio},
                                                                                         {nullptr, &UImageLine::mHeadPointCount},
                                                                                         {nullptr, &UImageLine::mPointer},
                                                                                     });
    return sFields;
}

} // namespace Lorq
