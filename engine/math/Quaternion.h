/*
 * Represents rotations as quaternions and converts them to and from axis-angle, Euler degrees and
 * direction pairs. Rotating a vector, Inverse and Angle assume unit length and do not check it, so
 * raw component values should pass through Normalize first. Products compose right to left: (a *
 * b) * v turns v by b, then by a. Slerp hands nearly equal rotations to Lerp, and both end in the
 * same clamped range of t.
 */
#pragma once
#include <cmath>
#include <numbers>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Eng {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float pX, float pY, float pZ, float pW) : x(pX), y(pY), z(pZ), w(pW) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Compares components exactly, so q and -q differ here although they turn vectors identically;
    // Angle treats them as equal.
    constexpr bool operator==(const Quaternion&) const = default;

    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x, w * q.z + x * q.y - y * q.x + z * q.w,
                w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Expanded form of q * v * Inverse(q) for a unit q, using two cross products instead of two
    // full quaternion products.
    constexpr Vector3 operator*(Vector3 v) const {
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Negating the vector part inverts a unit quaternion only; there is no division by the squared
    // length.
    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Quaternion Normalize(Quaternion q) {
        const float m = std::sqrt(Dot(q, q));
        // Too short to divide by, so the result falls back to no rotation.
        if (m < Mathf::Epsilon) return identity();
        return {q.x / m, q.y / m, q.z / m, q.w / m};
    }
    Quaternion normalized() const { return Normalize(*this); }

    // Rotation of pAngle degrees about pAxis.
    static Quaternion AngleAxis(float pAngle, Vector3 pAxis) {
        const Vector3 n = Vector3::Normalize(pAxis);
        // A quaternion stores half the angle: 90 degrees about up gives (0, 0.7071, 0, 0.7071),
        // which turns forward onto right.
        const float h = pAngle * Mathf::Deg2Rad * 0.5f;
        const float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    // The smallest rotation that turns pFrom onto pTo.
    static Quaternion FromToRotation(Vector3 pFrom, Vector3 pTo) {
        const Vector3 a = Vector3::Normalize(pFrom), b = Vector3::Normalize(pTo);
        const float d = Vector3::Dot(a, b);
        // For opposite directions both the cross product and 1 + d vanish, leaving no axis, so a
        // half turn about some perpendicular is chosen instead.
        if (d < -0.999999f) {
            Vector3 axis = Vector3::Cross(Vector3::right(), a);
            // The cross product with right is near zero when a lies along x; up is then
            // perpendicular to it.
            if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
            return AngleAxis(180.0f, axis);
        }
        const Vector3 c = Vector3::Cross(a, b);
        // The cross product has length sin(angle) and 1 + d is 1 + cos(angle); their ratio is
        // tan(angle / 2), so normalising yields the half-angle form without trigonometry. Right to
        // up gives (0, 0, 1, 1), which is 90 degrees about z.
        return Normalize({c.x, c.y, c.z, 1 + d});
    }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b) {
        const float d = std::fabs(Dot(a, b));
        // Also keeps acos away from inputs above 1 caused by rounding; angles under about 0.16
        // degrees read as 0.
        return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
    }
    // Spherical interpolation along the shorter arc (t clamped).
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = Mathf::Clamp01(t);
        float d = Dot(a, b);
        // b and -b are the same rotation, and the one with the non-negative dot product is nearer
        // to a.
        if (d < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // sin(theta) gets too small to divide by reliably, and over so short an arc the straight
        // line is close enough.
        if (d > 0.9995f) return Lerp(a, b, t);
        const float theta = std::acos(d), s = std::sin(theta);
        const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    // Normalised linear interpolation (t clamped), without flipping the sign of b.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        t = Mathf::Clamp01(t);
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }

    // Rotation by Euler angles in degrees, applied z, then x, then y.
    static Quaternion Euler(float pX, float pY, float pZ) {
        const float r = std::numbers::pi_v<float> / 360.0f;
        const float cx = std::cos(pX * r), sx = std::sin(pX * r);
        const float cy = std::cos(pY * r), sy = std::sin(pY * r);
        const float cz = std::cos(pZ * r), sz = std::sin(pZ * r);
        const Quaternion qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
        // The rightmost factor acts first, which gives the z, x, y order.
        return qy * qx * qz;
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    // Euler angles in degrees in [0, 360), the inverse of Euler().
    Vector3 eulerAngles() const {
        const float deg = 180.0f / std::numbers::pi_v<float>;
        const float sinX = 2 * (w * x - y * z);
        float ex, ey, ez;
        // Within about 0.8 degrees of straight up or down, y and z turn about the same axis and
        // cannot be told apart, so the whole turn goes to y and z is 0.
        if (std::fabs(sinX) >= 0.9999f) {
            ex = std::copysign(90.0f, sinX);
            ey = 2 * std::atan2(y, w) * deg;
            ez = 0;
        } else {
            // asin keeps x within 90 degrees of zero, so Euler(100, 0, 0) reads back as about (80,
            // 180, 180), the same rotation.
            ex = std::asin(sinX) * deg;
            ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * deg;
            ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * deg;
        }
        auto wrap = [](float a) {
            a = std::fmod(a, 360.0f);
            // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
            return a < 0 ? a + 360.0f : a;
        };
        return {wrap(ex), wrap(ey), wrap(ez)};
    }
};

} // namespace Eng
