#pragma once
#include <cmath>
#include <numbers>

#include "engine/math/Vector3.h"

namespace Eng {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float pX, float pY, float pZ, float pW) : x(pX), y(pY), z(pZ), w(pW) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    constexpr bool operator==(const Quaternion&) const = default;

    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

    // Rotation by Euler angles in degrees, applied z, then x, then y.
    static Quaternion Euler(float pX, float pY, float pZ) {
        const float r = std::numbers::pi_v<float> / 360.0f;
        const float cx = std::cos(pX * r), sx = std::sin(pX * r);
        const float cy = std::cos(pY * r), sy = std::sin(pY * r);
        const float cz = std::cos(pZ * r), sz = std::sin(pZ * r);
        const Quaternion qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
        return qy * qx * qz;
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    // Euler angles in degrees in [0, 360), the inverse of Euler().
    Vector3 eulerAngles() const {
        const float deg = 180.0f / std::numbers::pi_v<float>;
        const float sinX = 2 * (w * x - y * z);
        float ex, ey, ez;
        if (std::fabs(sinX) >= 0.9999f) {
            ex = std::copysign(90.0f, sinX);
            ey = 2 * std::atan2(y, w) * deg;
            ez = 0;
        } else {
            ex = std::asin(sinX) * deg;
            ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * deg;
            ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * deg;
        }
        auto wrap = [](float a) { a = std::fmod(a, 360.0f); return a < 0 ? a + 360.0f : a; };
        return {wrap(ex), wrap(ey), wrap(ez)};
    }
};

} // namespace Eng
