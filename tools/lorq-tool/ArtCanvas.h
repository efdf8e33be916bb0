#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace LorqTool {

struct Rgba {
    std::uint8_t r, g, b, a = 255;
};

// pA to pB by pT (0..1), alpha included.
Rgba Mix(Rgba pA, Rgba pB, double pT);
// Hue in degrees, saturation and value 0..1.
Rgba Hsv(double pHue, double pSat, double pVal);
Rgba WithAlpha(Rgba pColor, std::uint8_t pAlpha);

// The generator's RGBA drawing surface, top row first. Shapes are anti-aliased: a shape is a
// signed distance (negative inside, in pixels) and a pixel is covered by 0.5 - distance.
class Canvas {
public:
    using Distance = std::function<double(double x, double y)>;
    using Paint = std::function<Rgba(double x, double y)>;

    Canvas(int pW, int pH) : w(pW), h(pH), px(static_cast<std::size_t>(pW) * pH, Rgba{0, 0, 0, 0}) {}

    // Blends pColor with coverage pCover (0..1).
    void Blend(int pX, int pY, Rgba pColor, double pCover);
    void Disc(double pCx, double pCy, double pR, Rgba pColor);
    void RoundRect(double pX0, double pY0, double pX1, double pY1, double pRadius, Rgba pColor);

    // Fills the shape pDist within the box [pX0, pX1) × [pY0, pY1) with pPaint. pSoft > 1 blurs
    // the edge over that many pixels (shadows and glows).
    void Fill(const Distance& pDist, const Paint& pPaint, double pX0, double pY0, double pX1, double pY1, double pSoft = 1);
    void Fill(const Distance& pDist, Rgba pColor, double pX0, double pY0, double pX1, double pY1, double pSoft = 1);

    // PNG bytes; ToolError when encoding fails.
    std::string Png() const;

    int w, h;
    std::vector<Rgba> px;
};

// Signed distances of the shapes the art is made of.
namespace Sdf {
double RoundBox(double pX, double pY, double pX0, double pY0, double pX1, double pY1, double pRadius);
double Circle(double pX, double pY, double pCx, double pCy, double pR);
// A segment of thickness 2 × pR.
double Capsule(double pX, double pY, double pAx, double pAy, double pBx, double pBy, double pR);
// A convex or concave polygon (even-odd inside test).
double Polygon(double pX, double pY, const std::vector<std::pair<double, double>>& pPoints);
// A five-pointed star centred on (pCx, pCy), first point up.
std::vector<std::pair<double, double>> StarPoints(double pCx, double pCy, double pOuter, double pInner);
} // namespace Sdf

} // namespace LorqTool
