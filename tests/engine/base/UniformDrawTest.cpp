#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "engine/base/UniformDraw.h"

using Eng::UniformDraw;

// The numbers a seed gives are part of what a seed means: the desktop and the browser build (two
// standard libraries) must draw these same ones.
TEST(UniformDraw, ASeedDrawsTheSameNumbersOnEveryLibrary) {
    std::mt19937 ints; // the default seed, 5489
    for (std::int64_t expected : {2, 2, 4, 5, 4, 1}) EXPECT_EQ(UniformDraw::Int(ints, 0, 9), expected);
    std::mt19937 wide;
    for (std::int64_t expected : {-597589489LL, -454145350LL, -1792081547LL})
        EXPECT_EQ(UniformDraw::Int(wide, -5000000000LL, 5000000000LL), expected);
    std::mt19937 floats;
    for (float expected : {0.629447341f, -0.729046106f, 0.811583757f, 0.670017123f})
        EXPECT_FLOAT_EQ(UniformDraw::Float(floats, -1, 1), expected);
}

TEST(UniformDraw, StaysInsideItsRangeAtTheEdges) {
    std::mt19937 random(7);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        const std::int64_t v = UniformDraw::Int(random, -3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        low |= v == -3, high |= v == 3;
    }
    EXPECT_TRUE(low && high) << "both ends are drawn";
    EXPECT_EQ(UniformDraw::Int(random, 42, 42), 42);
    const std::int64_t min = std::numeric_limits<std::int64_t>::min(), max = std::numeric_limits<std::int64_t>::max();
    (void)UniformDraw::Int(random, min, max); // the whole range: returns, never loops
    const std::int64_t past32 = UniformDraw::Int(random, 0, 0x100000000LL);
    EXPECT_LE(past32, 0x100000000LL);

    // The highest draw must not round up onto the excluded end.
    struct Highest {
        using result_type = std::uint32_t;
        static constexpr result_type min() { return 0; }
        static constexpr result_type max() { return 0xFFFFFFFFu; }
        result_type operator()() { return max(); }
    } highest;
    EXPECT_LT(UniformDraw::Float(highest, 1e8f, 1e8f + 8), 1e8f + 8);
    EXPECT_LT(UniformDraw::Float(highest, 0, 1), 1.0f);
}
