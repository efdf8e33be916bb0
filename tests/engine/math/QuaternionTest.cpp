/*
 * Checks rotations by applying them to vectors or by measuring the angle between them in degrees,
 * with tolerances for rounding.
 */
#include <gtest/gtest.h>

#include "support/NearAsserts.h"

#include "engine/math/Quaternion.h"

using Eng::Quaternion;
using Eng::Vector3;

using LorqTest::ExpectNear;

namespace {

TEST(QuaternionTest, AngleAxisRotatesVectors) {
    struct Case {
        float angle;
        Vector3 axis, v, expected;
    };
    const Case cases[] = {
        {90, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {180, {0, 1, 0}, {1, 0, 0}, {-1, 0, 0}},
        {-90, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {90, {0, 0, 5}, {2, 0, 0}, {0, 2, 0}}, // the axis need not be unit length
    };
    for (const auto& c : cases) ExpectNear(Quaternion::AngleAxis(c.angle, c.axis) * c.v, c.expected);
    // Euler z agrees with a turn about z.
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3(1, 0, 0), {0, 1, 0});
}

TEST(QuaternionTest, SlerpAngleAndFromTo) {
    const Quaternion a = Quaternion::identity(), b = Quaternion::AngleAxis(90, {0, 0, 1});
    EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45, 1e-2f);
    // The factor is clamped to 1, so 3 ends at b and does not turn past it.
    EXPECT_NEAR(Quaternion::Angle(b, Quaternion::Slerp(a, b, 3)), 0, 1e-2f);
    // Only directions count: the target has length 2, but the turned vector keeps length 1.
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 0, 2}) * Vector3(1, 0, 0), {0, 0, 1});
    // Opposite vectors have a zero cross product and so give no axis; a half turn about any
    // perpendicular one passes.
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3(1, 0, 0), {-1, 0, 0});
    ExpectNear(Quaternion::Euler(30, 40, 50).eulerAngles(), {30, 40, 50}, 1e-2f);
}

} // namespace
