/*
 * Compares vectors and colours one component at a time with EXPECT_NEAR, so a mismatch is reported
 * for each component that is off and the test carries on.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace LorqTest {

// Component-wise closeness checks for the math value types.
inline void ExpectNear(Eng::Vector2 pActual, Eng::Vector2 pExpected, float pTol = 1e-4f) {
    EXPECT_NEAR(pActual.x, pExpected.x, pTol);
    EXPECT_NEAR(pActual.y, pExpected.y, pTol);
}

inline void ExpectNear(Eng::Vector3 pActual, Eng::Vector3 pExpected, float pTol = 1e-4f) {
    EXPECT_NEAR(pActual.x, pExpected.x, pTol);
    EXPECT_NEAR(pActual.y, pExpected.y, pTol);
    EXPECT_NEAR(pActual.z, pExpected.z, pTol);
}

// Alpha is held to the same tolerance, so colours differing only in transparency fail.
inline void ExpectNear(Eng::Color pActual, Eng::Color pExpected, float pTol = 1e-4f) {
    EXPECT_NEAR(pActual.r, pExpected.r, pTol);
    EXPECT_NEAR(pActual.g, pExpected.g, pTol);
    EXPECT_NEAR(pActual.b, pExpected.b, pTol);
    EXPECT_NEAR(pActual.a, pExpected.a, pTol);
}

} // namespace LorqTest
