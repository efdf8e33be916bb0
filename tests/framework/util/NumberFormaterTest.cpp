/*
 * Compares three kinds of number text with tables of exact strings: grouped integers, fixed
 * decimals and short forms with a unit letter. The tables concentrate on the edges, where a sign,
 * a rounding step or a change of unit can go wrong.
 */
#include "framework/util/NumberFormater.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Lorq {
namespace {

TEST(NumberFormaterTest, MoneyHasGroupSeparators) {
    struct Case {
        long long number;
        const char* text;
    };
    // The smallest long long has no positive counterpart, so negating it before formatting would
    // overflow. -100 makes sure that no comma follows the sign.
    for (Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"}, Case{-1234, "-1,234"},
                   Case{-100, "-100"}, Case{std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808"}})
        EXPECT_EQ(NumberFormater::ToMoneyInt(static_cast<std::int64_t>(c.number)), c.text) << c.number;
    EXPECT_EQ(NumberFormater::ToMoneyInt(12345), "12,345");
}

TEST(NumberFormaterTest, FixedDecimalsRoundHalfAwayFromZero) {
    struct Case {
        float number;
        const char* point2;
        const char* point1;
    };
    // 2.675f is stored as about 2.67499995, so rounding the exact stored value would give 2.67,
    // not the 2.68 wanted here. A value that rounds to zero loses its sign: -0.004 gives 0.00.
    for (Case c : {Case{0.f, "0.00", "0.0"}, Case{1.f, "1.00", "1.0"}, Case{0.125f, "0.13", "0.1"}, Case{2.675f, "2.68", "2.7"},
                   Case{-2.675f, "-2.68", "-2.7"}, Case{9.995f, "10.00", "10.0"}, Case{0.05f, "0.05", "0.1"}, Case{-0.004f, "0.00", "0.0"},
                   Case{1234.5f, "1234.50", "1234.5"}, Case{1e-7f, "0.00", "0.0"}, Case{3e10f, "30000000000.00", "30000000000.0"}}) {
        EXPECT_EQ(NumberFormater::ToPoint2(c.number), c.point2) << c.number;
        EXPECT_EQ(NumberFormater::ToPoint1(c.number), c.point1) << c.number;
    }
    EXPECT_EQ(NumberFormater::ToPoint2(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(NumberFormater::ToPoint1(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(NumberFormaterTest, ShortNumbers) {
    struct Case {
        long long number;
        const char* asInt;
        const char* asFloat;
    };
    // The integer form cuts off, the float form rounds. The unit is settled before the rounding,
    // so 999999 becomes 1000.0K and not 1.0M. Negative numbers stay as they are, without a unit.
    for (Case c : {Case{999, "999", "999"}, Case{1000, "1K", "1.0K"}, Case{1500, "1K", "1.5K"}, Case{999999, "999K", "1000.0K"},
                   Case{1000000, "1M", "1.0M"}, Case{2500000, "2M", "2.5M"}, Case{999999999, "999M", "1000.0M"},
                   Case{1000000000, "1B", "1.0B"}, Case{12300000000, "12B", "12.3B"}, Case{-5000, "-5000", "-5000"}, Case{0, "0", "0"}}) {
        EXPECT_EQ(NumberFormater::ToShortIntNumber(c.number), c.asInt) << c.number;
        EXPECT_EQ(NumberFormater::ToShortFloatNumber(c.number), c.asFloat) << c.number;
    }
}

} // namespace
} // namespace Lorq
