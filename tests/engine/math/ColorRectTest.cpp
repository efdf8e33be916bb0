/*
 * Pins down colour conversion and rectangle edges with values that can be worked by hand.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

using Eng::Color;
using Eng::Color32;
using Eng::Rect;

namespace {

TEST(ColorTest, ConvertsBetweenFloatAndByteColors) {
    struct Case {
        Color c;
        Color32 bytes;
    };
    const Case cases[] = {
        {{1, 0, 0, 1}, {255, 0, 0, 255}},
        {{0.5f, 0.25f, 0, 0}, {128, 64, 0, 0}}, // rounded to the nearest byte
        {{2, -1, 1, 0.5f}, {255, 0, 255, 128}}, // out-of-range channels are clamped
    };
    for (const auto& c : cases) EXPECT_EQ(Color32(c.c), c.bytes);
    // Going back divides by 255: 51 / 255 = 0.2 and 204 / 255 = 0.8.
    const Color back = Color32(51, 102, 153, 204);
    EXPECT_FLOAT_EQ(back.r, 0.2f);
    EXPECT_FLOAT_EQ(back.a, 0.8f);
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // Byte channels round as well: half of 255 is 127.5 and becomes 128.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 0.5f), Color32(128, 50, 5, 128));
}

TEST(RectTest, EdgesContainsAndOverlaps) {
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.max(), Eng::Vector2(40, 60));
    EXPECT_EQ(r.center(), Eng::Vector2(25, 40));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({40, 30})); // the maximum edge is outside
    EXPECT_TRUE(r.Overlaps({35, 55, 10, 10}));
    // Starts exactly at the maximum x, 10 + 30 = 40, so rectangles that merely touch do not
    // overlap.
    EXPECT_FALSE(r.Overlaps({40, 20, 5, 5}));
    EXPECT_EQ(Rect::NormalizedToPoint(r, {0.5f, 1}), Eng::Vector2(25, 60));
}

} // namespace
