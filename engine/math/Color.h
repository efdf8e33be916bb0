/*
 * Holds colors in two forms that convert implicitly into each other: floats for arithmetic and
 * bytes for pixels. Going to bytes clamps and rounds, so values outside [0, 1] and fine steps are
 * lost, while going to floats divides by 255. The float operators do not clamp, so sums and
 * products may leave [0, 1] until they are converted.
 */
#pragma once
#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace Eng {

struct Color32;

// A color of four floats, usually in [0, 1].
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float pR, float pG, float pB, float pA = 1) : r(pR), g(pG), b(pB), a(pA) {}
    // Only declared here, because Color32 is still incomplete; the body follows once its channels
    // are known.
    constexpr Color(Color32 c);

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled along with the rest: white times 0.5 has alpha 0.5.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // A t outside [0, 1] extrapolates: from 0 to 1 at t = 1.5 gives 1.5.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

// A color of four bytes, the pixel type of textures.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t pR, std::uint8_t pG, std::uint8_t pB, std::uint8_t pA) : r(pR), g(pG), b(pB), a(pA) {}
    // Each channel clamped to [0, 1] and rounded to the nearest byte.
    Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr bool operator==(const Color32&) const = default;

    static Color32 Lerp(Color32 x, Color32 y, float t) {
        t = Mathf::Clamp01(t);
        // The bytes are promoted to int, so q - p may be negative: 200 to 100 at t = 0.25 gives
        // 175.
        auto mix = [t](std::uint8_t p, std::uint8_t q) { return static_cast<std::uint8_t>(std::lround(p + (q - p) * t)); };
        return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
    }

private:
    // Clamping first keeps the result within a byte. 0.5 becomes 127.5, which lround takes to 128,
    // so converting back gives about 0.502.
    static std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
};

constexpr Color::Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
constexpr Color operator*(float s, Color c) { return c * s; }

} // namespace Eng
