/*
 * Provides two-component float arithmetic plus the length, angle and interpolation helpers built
 * on it. Vectors are passed and returned by value, and only the compound assignments, the mutable
 * index operator and the member Normalize change one in place. Angles are in degrees. Helpers that
 * divide by a length guard against zero themselves, while the plain division operators do not.
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"

namespace Eng {

struct Vector2 {
    float x = 0, y = 0;

    // Below this length a vector counts as zero (normalising gives zero).
    static constexpr float kNormalizeEpsilon = 1e-5f;

    constexpr Vector2() = default;
    constexpr Vector2(float pX, float pY) : x(pX), y(pY) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    // Exact comparison with no tolerance, so computed values that differ by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;
    // No range check: every index other than 0 means y.
    float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        const float m = magnitude();
        // Testing for greater than also sends a NaN length to zero.
        return m > kNormalizeEpsilon ? *this / m : zero();
    }
    void Normalize() { *this = normalized(); }

    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
    // t is clamped to [0, 1]; LerpUnclamped extrapolates.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    // Moves at most pMaxDistance towards the target, never past it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float pMaxDistance) {
        const Vector2 d = target - current;
        const float len = d.magnitude();
        // Returning the target itself, not a computed point, lets callers compare for arrival
        // exactly. The zero test matters for a negative distance, where the first test fails and
        // the division below would be by zero.
        if (len <= pMaxDistance || len == 0) return target;
        // From (0, 0) towards (3, 4) by 2: the length is 5, so the result is (1.2, 1.6). A
        // negative distance moves away from the target.
        return current + d / len * pMaxDistance;
    }
    // Unsigned angle in degrees, 0 when either vector is zero.
    static float Angle(Vector2 from, Vector2 to) {
        // One root of the product of squares equals the product of both lengths.
        const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0;
        // Rounding can push the cosine of parallel vectors just past 1, where acos would return
        // NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Signed angle in degrees, counter-clockwise positive.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign of the 2D cross product gives the turning side: right to up is +90, up to right
        // is -90. Parallel vectors give 0 and count as positive, so opposite ones yield +180.
        const float sign = from.x * to.y - from.y * to.x < 0 ? -1.0f : 1.0f;
        return Angle(from, to) * sign;
    }
    static Vector2 ClampMagnitude(Vector2 v, float pMax) {
        const float m = v.magnitude();
        // A vector within the limit is returned untouched; the m > 0 test prevents dividing a zero
        // vector when pMax is negative.
        return m > pMax && m > 0 ? v / m * pMax : v;
    }
    // A quarter turn counter-clockwise with the length kept: right becomes up.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

} // namespace Eng
