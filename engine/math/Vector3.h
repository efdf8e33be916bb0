/*
 * Provides three-component float arithmetic, products, projections and interpolation, with y as up
 * and z as forward. The static helpers take and return copies, and the member forms of Normalize
 * go through the static one, so the short-vector rule lives in one place. Angles are in degrees at
 * the interface and in radians inside the spherical interpolation. That interpolation separates
 * direction from length and falls back to simpler paths where its sine division would break down.
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Eng {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    // Below this length a vector counts as zero (normalising gives zero).
    static constexpr float kNormalizeEpsilon = 1e-5f;

    constexpr Vector3() = default;
    constexpr Vector3(float pX, float pY, float pZ = 0) : x(pX), y(pY), z(pZ) {}
    // Implicit in both directions: a Vector2 arrives with z = 0, and converting back silently
    // drops z, so a round trip through Vector2 flattens the vector.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    // No range check: every index other than 0 and 1 means z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // Vectors too short to have a reliable direction become zero instead of being blown up by the
    // division, so callers must be ready for a result that is not unit length.
    static Vector3 Normalize(Vector3 v) {
        const float m = v.magnitude();
        return m > kNormalizeEpsilon ? v / m : zero();
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, and zero when they are parallel. The order matters: right with
    // up gives forward, up with right gives back.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z}; }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z}; }
    // t is clamped to [0, 1]; LerpUnclamped extrapolates.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Moves at most pMaxDistance towards the target, never past it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float pMaxDistance) {
        const Vector3 d = target - current;
        const float len = d.magnitude();
        // Arrival returns the exact target, free of rounding. The zero test covers a negative
        // distance with both points equal, which would otherwise divide by zero.
        if (len <= pMaxDistance || len == 0) return target;
        return current + d / len * pMaxDistance;
    }
    // Projection of v onto the line through the origin along pOnNormal; zero for a zero direction.
    static Vector3 Project(Vector3 v, Vector3 pOnNormal) {
        const float sqr = Dot(pOnNormal, pOnNormal);
        if (sqr < Mathf::Epsilon) return zero();
        // Dividing by the squared length means pOnNormal need not be normalised: (3, 4, 0) onto
        // (2, 0, 0) is 6 / 4 = 1.5 times the direction, which gives (3, 0, 0).
        return pOnNormal * (Dot(v, pOnNormal) / sqr);
    }
    // What remains after removing the part along the normal; a zero normal removes nothing and
    // returns v.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 pPlaneNormal) { return v - Project(v, pPlaneNormal); }
    // Unlike Project, this needs a unit normal, because nothing divides by its length. (1, -1, 0)
    // against up has dot -1 and becomes (1, 1, 0).
    static Vector3 Reflect(Vector3 v, Vector3 pNormal) { return v - pNormal * (2 * Dot(v, pNormal)); }
    // Unsigned angle in degrees, 0 when either vector is zero.
    static float Angle(Vector3 from, Vector3 to) {
        const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0;
        // The clamp absorbs rounding beyond 1 or -1, which acos would turn into NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static Vector3 ClampMagnitude(Vector3 v, float pMax) {
        const float m = v.magnitude();
        // The m > 0 test keeps a zero vector from being divided when pMax is negative.
        return m > pMax && m > 0 ? v / m * pMax : v;
    }
    // Spherical interpolation (t clamped): the direction turns from a to b by angle while the
    // length changes linearly.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// Blends unit directions by angle and multiplies by a separately blended length. From (2, 0, 0) to
// (0, 4, 0) at t = 0.5, both weights are 0.7071 and the length is 3, giving about (2.12, 2.12, 0).
// Outside 0 to 1 the turn continues past the ends and the length extrapolates too.
inline Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float la = a.magnitude(), lb = b.magnitude();
    // A vector this short has no usable direction to turn from, so the components are blended
    // directly.
    if (la < kNormalizeEpsilon || lb < kNormalizeEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 da = a / la, db = b / lb;
    const float length = la + (lb - la) * t;
    const float cosTheta = Mathf::Clamp(Dot(da, db), -1.0f, 1.0f);
    const float theta = std::acos(cosTheta);
    // Nearly equal directions make sin(theta) almost zero, so a straight blend replaces the
    // division; normalising restores unit length before scaling.
    if (theta < 1e-4f) return Normalize(LerpUnclamped(da, db, t)) * length;
    Vector3 dir;
    // sin(theta) also vanishes near 180 degrees, and the two directions no longer define a plane
    // to turn in.
    if (Mathf::PI - theta < 1e-4f) {
        // Opposite directions: any perpendicular axis will do; turn about it by t * 180 degrees.
        Vector3 axis = Cross(da, right());
        // da lies along x, so its cross product with right is close to zero; up serves instead.
        if (axis.sqrMagnitude() < 1e-6f) axis = Cross(da, up());
        axis = Normalize(axis);
        const float angle = Mathf::PI * t;
        // Rotation about a unit axis; the usual term along the axis drops out because da is
        // perpendicular to it.
        dir = da * std::cos(angle) + Cross(axis, da) * std::sin(angle);
    } else {
        const float s = std::sin(theta);
        dir = da * (std::sin((1 - t) * theta) / s) + db * (std::sin(t * theta) / s);
    }
    return dir * length;
}

} // namespace Eng
