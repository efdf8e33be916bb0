/*
 * Draws anti-aliased shapes into an RGBA pixel buffer in memory and hands the result over as PNG
 * bytes. Shapes reach the pixels through Blend, which clips to the canvas and lays the new colour
 * over what is there, so the order of drawing calls decides what ends up on top. Disc and
 * RoundRect work out their own coverage, while Fill takes a distance function, which can wrap one
 * from Sdf, and a paint that gives the colour per pixel. Distances are measured at pixel centres,
 * hence the 0.5 offsets.
 */
#include "tools/lorq-tool/ArtCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"
#include "tools/lorq-tool/ToolCommands.h"

namespace LorqTool {

// Each channel is rounded, not truncated: 0 to 255 by 0.5 gives 127.5, stored as 128. pT must stay
// within 0..1, or the result can leave the byte range.
Rgba Mix(Rgba pA, Rgba pB, double pT) {
    auto lerp = [pT](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * pT)); };
    return {lerp(pA.r, pB.r), lerp(pA.g, pB.g), lerp(pA.b, pB.b), lerp(pA.a, pB.a)};
}

Rgba Hsv(double pHue, double pSat, double pVal) {
    // h is the sector of the colour wheel, 0 to below 6. Hue 120 with full saturation and value
    // gives h = 2, c = 1, x = 0, m = 0 and so pure green; hue 360 wraps to red.
    const double h = std::fmod(pHue, 360.0) / 60.0;
    const double c = pVal * pSat, x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1)), m = pVal - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    auto to8 = [m](double v) { return static_cast<std::uint8_t>(std::lround((v + m) * 255)); };
    return {to8(r), to8(g), to8(b)};
}

Rgba WithAlpha(Rgba pColor, std::uint8_t pAlpha) {
    pColor.a = pAlpha;
    return pColor;
}

void Canvas::Blend(int pX, int pY, Rgba pColor, double pCover) {
    if (pX < 0 || pY < 0 || pX >= w || pY >= h || pCover <= 0) return;
    Rgba& d = px[static_cast<std::size_t>(pY) * w + pX];
    // Source-over blending on colours that are not premultiplied. Coverage above 1 is capped here,
    // so callers may pass a raw distance-based value.
    const double a = std::min(1.0, pCover) * pColor.a / 255.0;
    const double outA = a + d.a / 255.0 * (1 - a);
    if (outA <= 0) return;
    auto ch = [&](std::uint8_t s, std::uint8_t t) {
        // Dividing by outA keeps the colour from darkening over transparency: opaque white at
        // coverage 0.5 on an empty pixel stays 255 and only alpha drops, to 128.
        return static_cast<std::uint8_t>(std::lround((s * a + t * (d.a / 255.0) * (1 - a)) / outA));
    };
    d = {ch(pColor.r, d.r), ch(pColor.g, d.g), ch(pColor.b, d.b), static_cast<std::uint8_t>(std::lround(outA * 255))};
}

void Canvas::Disc(double pCx, double pCy, double pR, Rgba pColor) {
    // The margin of one pixel takes in the soft rim. The loop may run past the canvas because
    // Blend drops those pixels.
    for (int y = static_cast<int>(pCy - pR - 1); y <= static_cast<int>(pCy + pR + 1); ++y)
        for (int x = static_cast<int>(pCx - pR - 1); x <= static_cast<int>(pCx + pR + 1); ++x) {
            const double d = std::hypot(x + 0.5 - pCx, y + 0.5 - pCy);
            Blend(x, y, pColor, pR + 0.5 - d);
        }
}

void Canvas::RoundRect(double pX0, double pY0, double pX1, double pY1, double pRadius, Rgba pColor) {
    for (int y = static_cast<int>(pY0) - 1; y <= static_cast<int>(pY1) + 1; ++y)
        for (int x = static_cast<int>(pX0) - 1; x <= static_cast<int>(pX1) + 1; ++x) {
            // qx and qy measure how far the pixel centre lies beyond the box shrunk by pRadius,
            // and are 0 within it. With pX0 = 0 and radius 4, pixel 0 gives 3.5 and full coverage,
            // pixel -1 gives 4.5 and none.
            const double qx = std::max({pX0 + pRadius - (x + 0.5), (x + 0.5) - (pX1 - pRadius), 0.0});
            const double qy = std::max({pY0 + pRadius - (y + 0.5), (y + 0.5) - (pY1 - pRadius), 0.0});
            Blend(x, y, pColor, pRadius + 0.5 - std::hypot(qx, qy));
        }
}

void Canvas::Fill(const Distance& pDist, const Paint& pPaint, double pX0, double pY0, double pX1, double pY1, double pSoft) {
    // The box grows by pSoft to leave room for the blur, then is clipped to the canvas so that
    // pDist isn't called for pixels outside it.
    const int x0 = std::max(0, static_cast<int>(std::floor(pX0 - pSoft))), x1 = std::min(w, static_cast<int>(std::ceil(pX1 + pSoft)));
    const int y0 = std::max(0, static_cast<int>(std::floor(pY0 - pSoft))), y1 = std::min(h, static_cast<int>(std::ceil(pY1 + pSoft)));
    const double soft = std::max(1.0, pSoft);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            // The edge ramp is soft pixels wide and centred on distance 0: with pSoft 8, distance
            // -4 gives 1, 0 gives 0.5 and 4 gives 0.
            const double cover = std::clamp(0.5 - pDist(cx, cy) / soft, 0.0, 1.0);
            if (cover > 0) Blend(x, y, pPaint(cx, cy), cover);
        }
}

void Canvas::Fill(const Distance& pDist, Rgba pColor, double pX0, double pY0, double pX1, double pY1, double pSoft) {
    Fill(
        pDist, [pColor](double, double) { return pColor; }, pX0, pY0, pX1, pY1, pSoft);
}

std::string Canvas::Png() const {
    static_assert(sizeof(Rgba) == 4, "pixels are handed over as packed RGBA bytes");
    const auto png = Eng::Texture2D::FromRGBA(w, h, reinterpret_cast<const std::uint8_t*>(px.data()))->EncodeToPNG();
    if (png.empty()) throw ToolError("PNG encoding failed");
    return std::string(png.begin(), png.end());
}

namespace Sdf {

double RoundBox(double pX, double pY, double pX0, double pY0, double pX1, double pY1, double pRadius) {
    const double cx = (pX0 + pX1) / 2, cy = (pY0 + pY1) / 2;
    const double hx = (pX1 - pX0) / 2 - pRadius, hy = (pY1 - pY0) / 2 - pRadius;
    const double qx = std::fabs(pX - cx) - hx, qy = std::fabs(pY - cy) - hy;
    // The hypot term counts outside the shrunk box, the min term inside it; one of them is 0. For
    // a box from 0 to 10 with radius 2, the centre gives 0 - 3 - 2 = -5.
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - pRadius;
}

double Circle(double pX, double pY, double pCx, double pCy, double pR) { return std::hypot(pX - pCx, pY - pCy) - pR; }

double Capsule(double pX, double pY, double pAx, double pAy, double pBx, double pBy, double pR) {
    const double px = pX - pAx, py = pY - pAy, bx = pBx - pAx, by = pBy - pAy;
    const double len2 = bx * bx + by * by;
    // t is the nearest point along the segment, clamped to its ends. When both ends coincide it
    // stays 0 and the shape is a circle.
    const double t = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(px - bx * t, py - by * t) - pR;
}

double Polygon(double pX, double pY, const std::vector<std::pair<double, double>>& pPoints) {
    double best = 1e18;
    bool inside = false;
    // j trails i, so the first edge joins the last point to the first. An empty list skips the
    // loop and returns 1e18, far outside.
    for (std::size_t i = 0, j = pPoints.size() - 1; i < pPoints.size(); j = i++) {
        const auto [ax, ay] = pPoints[j];
        const auto [bx, by] = pPoints[i];
        const double ex = bx - ax, ey = by - ay, wx = pX - ax, wy = pY - ay;
        const double len2 = ex * ex + ey * ey;
        const double t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
        // Counts the edges crossed by a ray towards larger x. The two > tests must differ, which
        // counts a shared corner consistently and keeps by - ay from being 0.
        if (((ay > pY) != (by > pY)) && pX < ax + (pY - ay) * (bx - ax) / (by - ay)) inside = !inside;
    }
    return inside ? -best : best;
}

std::vector<std::pair<double, double>> StarPoints(double pCx, double pCy, double pOuter, double pInner) {
    constexpr double kPi = 3.14159265358979323846;
    std::vector<std::pair<double, double>> out;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, outer ones at even i. Rows run downwards, so the start at
        // -90 degrees points up: corner 0 is (pCx, pCy - pOuter).
        const double a = -kPi / 2 + i * kPi / 5, r = i % 2 ? pInner : pOuter;
        out.emplace_back(pCx + r * std::cos(a), pCy + r * std::sin(a));
    }
    return out;
}

} // namespace Sdf

} // namespace LorqTool
