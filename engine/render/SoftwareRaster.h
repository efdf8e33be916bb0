#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace Eng {

// Pixel layout of everything here: 32-bit RGBA, the bytes red, green, blue, alpha in memory order
// (read as a little-endian std::uint32_t: red in the lowest byte, alpha in the highest), not
// premultiplied. Rows are addressed top row first, `pitch` bytes apart; a source may have a
// negative pitch (a Texture2D keeps its bottom row first). Rectangles are whole pixels, x right
// and y down from the top-left corner, as SDL's surfaces are.
struct PixelTarget {
    std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    std::ptrdiff_t pitch = 0;
};

struct PixelSource {
    const std::uint8_t* topRow = nullptr;
    int width = 0, height = 0;
    std::ptrdiff_t pitch = 0;
    // Every pixel has full alpha: untinted copies of it need no blending.
    bool opaque = false;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Draws axis-aligned rectangles straight into a pixel target: span fills and image copies
// (unscaled, or scaled by nearest or bilinear sampling), tinted, alpha-blended or replacing, with a
// clip; and textured triangles. What it draws is what SDL's software renderer (2.26) draws for
// the same call, byte for byte: its pixel coverage, its sampling positions and its blend
// arithmetic (products divided by 255 and truncated, or shifted by 8 where SDL's alpha blitter
// does that), four pixels at a time where it can.
class SoftwareRaster {
public:
    enum class Filter { Nearest, Linear };

    void SetTarget(const PixelTarget& pTarget);
    // Drawing stays inside pClip (null: the whole target).
    void SetClip(const PixelRect* pClip);

    // Every pixel becomes pColor, clip or not.
    void Clear(Color32 pColor);
    // A rectangle of one colour blended over what is there (alpha blending); pReplace writes the
    // colour, alpha included, instead.
    void Fill(const PixelRect& pRect, Color32 pColor, bool pReplace = false);
    // pSource's pixels in pFrom, stretched over pTo, each multiplied by pTint and alpha-blended.
    // False when this case is not one drawn here (the caller draws it another way); nothing is
    // drawn then.
    bool Copy(const PixelSource& pSource, const PixelRect& pFrom, const PixelRect& pTo, Color32 pTint, Filter pFilter);

    // A triangle of pSource's pixels, sampled nearest and alpha-blended, its corners' colours
    // multiplying them (interpolated): the rasterisation of SDL's software triangles. pTo are target
    // corners in half pixels, pFrom source pixels, both as SDL rounds them.
    struct Point {
        int x = 0, y = 0;
    };
    void CopyTriangle(const PixelSource& pSource, const Point pFrom[3], const Point pTo[3], const Color32 pColors[3]);

private:
    // Source pixels of one target row, sampled for target columns [pX0, pX1) of the copy.
    const std::uint32_t* SampleRow(int pRow, int pX0, int pX1);

    PixelTarget mTarget;
    PixelRect mClip;
    // The copy being drawn, set by Copy for SampleRow.
    const PixelSource* mSource = nullptr;
    PixelRect mFrom, mTo;
    Filter mFilter = Filter::Nearest;
    // Kept between frames so that drawing allocates nothing once warmed.
    std::vector<std::uint32_t> mRow;
    std::vector<std::uint32_t> mColumnIndex;
    std::vector<std::uint32_t> mColumnFraction;
    std::vector<std::uint64_t> mVertical[2]; // a bilinear row's vertical step, see SampleRow
};

} // namespace Eng
