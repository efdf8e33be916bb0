/*
 * Describes a rectangle by its minimum corner and size, deriving the maximum edges on demand, so
 * changing x or y moves it without resizing. Sizes are not checked: with a zero or negative width
 * or height, Contains is false for every point.
 */
#pragma once
#include "engine/math/Vector2.h"

namespace Eng {

// An axis-aligned rectangle: position of the minimum corner, and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float pX, float pY, float pWidth, float pHeight) : x(pX), y(pY), width(pWidth), height(pHeight) {}
    constexpr Rect(Vector2 pPosition, Vector2 pSize) : x(pPosition.x), y(pPosition.y), width(pSize.x), height(pSize.y) {}
    // Edges (2, 3) to (5, 9) give a size of 3 by 6; a maximum below its minimum gives a negative
    // size.
    static constexpr Rect MinMaxRect(float pXMin, float pYMin, float pXMax, float pYMax) {
        return {pXMin, pYMin, pXMax - pXMin, pYMax - pYMin};
    }
    static constexpr Rect zero() { return {0, 0, 0, 0}; }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }

    // Minimum edges inclusive, maximum edges exclusive.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Strict comparisons, so rectangles that only share an edge do not overlap: x 0 to 10 against
    // x 10 to 15 fails at 10 < 10.
    constexpr bool Overlaps(const Rect& o) const { return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax(); }
    // The point at normalised coordinates (0, 0) = minimum corner, (1, 1) = maximum corner.
    static constexpr Vector2 NormalizedToPoint(const Rect& r, Vector2 n) { return {r.x + r.width * n.x, r.y + r.height * n.y}; }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Eng
