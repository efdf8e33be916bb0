/*
 * Offers stateless scalar functions for clamping, interpolating, comparing and rounding floats.
 * The interpolating ones limit t through Clamp01 unless their name says unclamped.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Eng {

// Scalar helpers shared by the vector, color and rect types.
struct Mathf {
    static constexpr float PI = std::numbers::pi_v<float>;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.1754944e-38f;

    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends return 0 instead of dividing by zero; InverseLerp(10, 20, 15) is 0.5.
    static constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning the target itself makes the last step land exactly, without overshoot or
        // rounding drift.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + std::copysign(maxDelta, target - current);
    }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger operand, about 0.001 near 1000; the Epsilon term
        // keeps it above zero when both are 0.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
    }
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    // Rounds down for negatives too: -0.5 gives -1, where a plain cast would give 0.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
};

} // namespace Eng
