/*
 * Does float arithmetic on four-component vectors, with w treated like the other three in sums,
 * dot products and lengths. Both length functions go through Dot, and normalized() builds on
 * magnitude().
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Eng {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float pX, float pY, float pZ, float pW) : x(pX), y(pY), z(pZ), w(pW) {}
    // w defaults to 0, so a caller that needs another w must pass it. The way back to Vector3 is
    // explicit because it drops w, without dividing by it.
    constexpr Vector4(Vector3 v, float pW = 0) : x(v.x), y(v.y), z(v.z), w(pW) {}
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr bool operator==(const Vector4&) const = default;

    float magnitude() const { return std::sqrt(Dot(*this, *this)); }
    constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    Vector4 normalized() const {
        const float m = magnitude();
        // Lengths up to 1e-5 give zero, which avoids a division by 0.
        return m > 1e-5f ? *this / m : zero();
    }
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
};

} // namespace Eng
