#include <gtest/gtest.h>

#include "support/NearAsserts.h"

#include "framework/base/TvGameException.h"
#include "framework/util/LineDrawer.h"

using Eng::Vector3;
using Lorq::LineDrawer;

using LorqTest::ExpectNear;

namespace {

TEST(LineDrawerTest, EndsAtTheEndAndLeavesOutTheStart) {
    const Vector3 start{-3, 1, 0}, end{4, 6, 0};
    const auto one = LineDrawer::GetCurve(start, end, 1, 0, 0.3f);
    ASSERT_EQ(one.size(), 1u);
    ExpectNear(one[0], end, 1e-3f);

    const auto ten = LineDrawer::GetCurve(start, end, 10, 0.2f, 0.5f);
    ASSERT_EQ(ten.size(), 10u);
    ExpectNear(ten[9], end, 1e-3f);
    for (const Vector3& p : ten) EXPECT_GT(Vector3::Distance(p, start), 0.1f);
    EXPECT_TRUE(LineDrawer::GetCurve(start, end, 0, 0, 0).empty());
}

TEST(LineDrawerTest, PointsLieOnAnArcAroundTheBentCentre) {
    // Centre (0, 5) is pushed 5 × 0.2 away from the line through the origin: (0, 6).
    const Vector3 start{-5, 5, 0}, end{5, 5, 0}, centre{0, 6, 0};
    const auto points = LineDrawer::GetCurve(start, end, 8, 0, 0.2f);
    const float radius = Vector3::Distance(start, centre);
    for (const Vector3& p : points) EXPECT_NEAR(Vector3::Distance(p, centre), radius, 1e-3f);
    // Each step turns by the same angle.
    const float step = Vector3::Angle(start - centre, points[0] - centre);
    for (size_t i = 1; i < points.size(); ++i) EXPECT_NEAR(Vector3::Angle(points[i - 1] - centre, points[i] - centre), step, 1e-2f);
}

TEST(LineDrawerTest, HorizontalOffsetSlidesTheCentre) {
    // On the x axis the centre stays on the line, so the arc is a half turn whose radius grows
    // from the start's distance to the end's.
    struct Case {
        float offset;
        Vector3 midpoint;
    };
    const Case cases[] = {
        {0, {4, 4, 0}},
        {0.5f, {2, 4, 0}},  // centre moved 2 towards the start
        {-0.5f, {6, 4, 0}}, // centre moved 2 towards the end
        {-3, {4, 0, 0}},    // clamped to -1: the centre reaches the end, a straight line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        const auto points = LineDrawer::GetCurve({0, 0, 0}, {8, 0, 0}, 10, c.offset, 1);
        ExpectNear(points[4], c.midpoint, 1e-3f);
        ExpectNear(points[9], {8, 0, 0}, 1e-3f);
    }
}

TEST(LineDrawerTest, NegativeCountRaises) { EXPECT_THROW(LineDrawer::GetCurve({0, 0, 0}, {1, 0, 0}, -1, 0, 0), Lorq::TvGameException); }

} // namespace
