/*
 * Evaluates keyframe curves at chosen times and checks the results against worked values, then
 * builds a curve key by key. Between two keys the value follows a cubic Hermite segment; outside
 * them the nearest end value is held, and a curve with no keys gives 0.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"

namespace {

using Eng::AnimationCurve;
using Eng::Keyframe;

TEST(AnimationCurveTest, HermiteSegmentsBetweenSortedKeysAndHeldEnds) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time, value;
    };
    // Keys list time, value, in-tangent and out-tangent. With flat tangents the value is 3s² -
    // 2s³: at s = 0.25, 0.1875 - 0.03125 = 0.15625. In the last case, at s = 0.4, the out-tangent
    // adds 6 x 0.144 = 0.864 to 0.352, giving 1.216.
    const Case cases[] = {
        {"no keys", AnimationCurve(), 3, 0},
        {"one key holds everywhere", AnimationCurve({{2, 5}}), -1, 5},
        {"flat tangents ease in and out: s = 0.25", AnimationCurve({{0, 0}, {1, 1}}), 0.25f, 0.15625f},
        {"unit tangents on a unit line stay on it", AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}), 0.3f, 0.3f},
        {"tangents scale with the segment's length", AnimationCurve({{0, 0, 0, 0.5f}, {2, 1, 0.5f, 0}}), 1, 0.5f},
        {"keys given out of order are sorted", AnimationCurve({{1, 2}, {0.5f, 4}, {0, 0}}), 0.5f, 4},
        {"before the first key", AnimationCurve({{1, 3}, {2, 7}}), 0, 3},
        {"after the last key", AnimationCurve({{1, 3}, {2, 7}}), 9, 7},
        {"an infinite tangent steps", AnimationCurve({{0, 1, 0, inf}, {1, 4}}), 0.99f, 1},
        {"an overshooting out-tangent rises past the next key", AnimationCurve({{0, 0, 0, 6}, {1, 1}}), 0.4f, 1.216f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-4f);
    }
    AnimationCurve curve;
    // AddKey returns the key's index in time order: 0 goes in front of 1, then 0.5 lands between
    // them at index 1.
    EXPECT_EQ(curve.AddKey(1, 1), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(Keyframe{0.5f, 2}), 1);
    EXPECT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2);
}

} // namespace
