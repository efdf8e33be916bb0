/*
 * Checks vector arithmetic on ordinary values and on inputs where a plain formula would overshoot,
 * divide by zero or lose its direction. Expected results are small enough to work by hand, and
 * angles are in degrees.
 */
#include <gtest/gtest.h>

#include "support/NearAsserts.h"

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

using Eng::Vector2;
using Eng::Vector3;

using LorqTest::ExpectNear;

namespace {

TEST(Vector3Test, MoveTowardsStepsAndNeverPassesTheTarget) {
    struct Case {
        Vector3 from, to;
        float step;
        Vector3 expected;
    };
    // In the slanted case the distance is 5, so a step of 2.5 goes half way, to (1.5, 2, 0). A
    // step of 0 stays at the start.
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},      {{0, 0, 0}, {10, 0, 0}, 30, {10, 0, 0}}, // would overshoot: stops at the target
        {{1, 1, 1}, {1, 1, 1}, 5, {1, 1, 1}},                                                // already there
        {{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}}, {{0, 0, 0}, {10, 0, 0}, 0, {0, 0, 0}},
    };
    for (const auto& c : cases) ExpectNear(Vector3::MoveTowards(c.from, c.to, c.step), c.expected);
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 2}, 5), Vector2(0, 2));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 4}, 1), Vector2(0, 1));
}

TEST(Vector3Test, ProjectAndNormalize) {
    ExpectNear(Vector3::Project({3, 4, 0}, {1, 0, 0}), {3, 0, 0});
    ExpectNear(Vector3::Project({3, 4, 0}, {10, 0, 0}), {3, 0, 0}); // direction length does not matter
    ExpectNear(Vector3::Project({2, 2, 0}, {1, 1, 0}), {2, 2, 0});
    // A zero direction gives no line to project onto; the answer is zero instead of a division by
    // its squared length.
    ExpectNear(Vector3::Project({3, 4, 0}, Vector3::zero()), Vector3::zero());
    // Takes away the part along the normal, here y, and leaves the rest.
    ExpectNear(Vector3::ProjectOnPlane({3, 4, 5}, {0, 1, 0}), {3, 0, 5});

    ExpectNear(Vector3(3, 4, 0).normalized(), {0.6f, 0.8f, 0});
    // Lengths at or below 0.00001 normalise to zero rather than to a huge or NaN vector.
    EXPECT_EQ(Vector3(1e-5f, 0, 0).normalized(), Vector3::zero());
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero());
    // Just above the limit the result has full unit length, so the cut-off is abrupt and not a
    // gradual fade.
    ExpectNear(Vector3(2e-5f, 0, 0).normalized(), {1, 0, 0});
}

TEST(Vector3Test, AngleInDegrees) {
    struct Case {
        Vector3 a, b;
        float degrees;
    };
    // The last case has a zero vector, which has no direction: its angle reads 0 and not NaN.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90}, {{1, 0, 0}, {1, 1, 0}, 45}, {{1, 0, 0}, {-2, 0, 0}, 180},
        {{1, 0, 0}, {5, 0, 0}, 0},  {{0, 0, 0}, {1, 0, 0}, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(Vector3::Angle(c.a, c.b), c.degrees, 1e-3f);
    // A clockwise turn is negative here, while Angle gives the same pair as plain 90.
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90, 1e-3f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {0, -1}), 90, 1e-3f);
}

TEST(Vector3Test, SlerpTurnsByAngleAndScalesLengthLinearly) {
    // A quarter turn from length 1 to length 3: halfway is at 45 degrees with length 2.
    const Vector3 half = Vector3::Slerp({1, 0, 0}, {0, 3, 0}, 0.5f);
    EXPECT_NEAR(half.magnitude(), 2, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(half, {1, 0, 0}), 45, 1e-3f);
    ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 3, 0}, 0), {1, 0, 0});
    ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 3, 0}, 1), {0, 3, 0});
    ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 3, 0}, 2), {0, 3, 0}); // t is clamped
    // Same direction: just the length changes.
    ExpectNear(Vector3::Slerp({2, 0, 0}, {4, 0, 0}, 0.25f), {2.5f, 0, 0});
    // Opposite directions still give a finite point on a half circle.
    const Vector3 across = Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
    // A straight lerp would pass through the zero vector at this point; the arc keeps length 1 and
    // stands at a right angle to the start.
    EXPECT_NEAR(across.magnitude(), 1, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(across, {1, 0, 0}), 90, 1e-3f);
    // A zero end falls back to a straight line.
    ExpectNear(Vector3::Slerp({0, 0, 0}, {4, 0, 0}, 0.5f), {2, 0, 0});
}

TEST(Vector3Test, LerpClampsAndLerpUnclampedExtrapolates) {
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 0.5f), {5, 10, 15});
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
    // The factor is clamped at the lower end too, so -1 gives the start.
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, -1), {0, 0, 0});
    // Without the clamp 1.5 runs past the end: 10 * 1.5 = 15.
    ExpectNear(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), {15, 0, 0});
    EXPECT_EQ(Vector2::Lerp({0, 0}, {4, 8}, 0.25f), Vector2(1, 2));
    EXPECT_EQ(Eng::Vector4::Lerp({0, 0, 0, 0}, {4, 8, 12, 16}, 2), Eng::Vector4(4, 8, 12, 16));
}

TEST(Vector3Test, ConvertsToAndFromVector2) {
    // Both conversions are implicit: going to three components sets z to 0, and coming back drops
    // z without notice.
    const Vector3 v = Vector2(1, 2);
    EXPECT_EQ(v, Vector3(1, 2, 0));
    const Vector2 w = Vector3(3, 4, 5);
    EXPECT_EQ(w, Vector2(3, 4));
    // The input has length 5 and is shortened to the limit of 1.
    EXPECT_FLOAT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 1).magnitude(), 1);
}

} // namespace
