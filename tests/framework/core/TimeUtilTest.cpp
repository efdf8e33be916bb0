/*
 * Checks clock reading, duration texts and date conversion under a fixed clock and made-up time
 * zones. TimeUtil takes both as replaceable functions: the fixture installs FixedNow before each
 * test, single tests add a zone, and TearDown sets both back to null so that nothing leaks into
 * the next test. Results therefore do not depend on the machine's own time or zone, except in the
 * one test that asks for the real clock.
 */
#include "framework/core/TimeUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace Lorq {
namespace {

using namespace std::chrono;

// 2024-03-10 23:30:00.600 UTC.
system_clock::time_point FixedNow() { return system_clock::time_point{seconds{1710113400} + milliseconds{600}}; }

// A zone eight hours ahead of UTC, without daylight saving.
std::tm PlusEight(std::time_t pUtc) {
    // The offset is added to the stamp and the sum is broken down as UTC, which gives local fields
    // without consulting the system's zone data.
    std::time_t shifted = pUtc + 8 * 3600;
    std::tm tm{};
    gmtime_r(&shifted, &tm);
    tm.tm_isdst = 0;
    return tm;
}

// Five hours behind UTC, in daylight saving.
std::tm MinusFiveDst(std::time_t pUtc) {
    std::time_t shifted = pUtc - 5 * 3600;
    std::tm tm{};
    gmtime_r(&shifted, &tm);
    // The flag alone marks daylight saving; the five hours above are already the full offset.
    tm.tm_isdst = 1;
    return tm;
}

class TimeUtilTest : public ::testing::Test {
protected:
    void SetUp() override { TimeUtil::SetNow(&FixedNow); }
    void TearDown() override {
        TimeUtil::SetNow(nullptr);
        TimeUtil::SetLocalTime(nullptr);
    }
};

TEST_F(TimeUtilTest, UtcStampsRoundToTheNearestUnit) {
    EXPECT_EQ(TimeUtil::GetUTCTimeMills(), 1710113400600LL);
    EXPECT_EQ(TimeUtil::GetUTCTimeStamp(), 1710113401);  // .6 s rounds up
}

TEST_F(TimeUtilTest, LocalStampAndTodayFollowTheZone) {
    TimeUtil::SetLocalTime(&PlusEight);
    // The fraction is dropped here, whereas the UTC stamp above rounds .6 s up to 1710113401.
    EXPECT_EQ(TimeUtil::GetTimeStamp(), 1710113400 + 8 * 3600);
    EXPECT_EQ(TimeUtil::GetToday(), "20240311");  // already the next day there
    TimeUtil::SetLocalTime(&MinusFiveDst);
    EXPECT_EQ(TimeUtil::GetTimeStamp(), 1710113400 - 5 * 3600);
    // 23:30 UTC less five hours is 18:30 on the same day.
    EXPECT_EQ(TimeUtil::GetToday(), "20240310");
}

TEST_F(TimeUtilTest, RealClockIsCloseToTheSystemClock) {
    TimeUtil::SetNow(nullptr);
    const auto system = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    // Two seconds of slack cover the rounding up and a tick between the two readings.
    EXPECT_NEAR(TimeUtil::GetUTCTimeStamp(), system, 2);
    EXPECT_EQ(TimeUtil::GetToday().size(), 8u);
}

TEST_F(TimeUtilTest, DurationTexts) {
    struct Case {
        int seconds;
        int hour, min, sec;
        const char* short_;
        const char* long_;
    };
    // 3725 is 1 * 3600 + 2 * 60 + 5. The short text leaves the hours out, so 3600 reads as 00:00,
    // and both texts start with a space. Hours do not wrap at 24 and may take three digits, as
    // 360000 shows.
    for (Case c : {Case{0, 0, 0, 0, " 00:00", " 00:00:00"}, Case{7, 0, 0, 7, " 00:07", " 00:00:07"},
                   Case{3725, 1, 2, 5, " 02:05", " 01:02:05"}, Case{3600, 1, 0, 0, " 00:00", " 01:00:00"},
                   Case{86399, 23, 59, 59, " 59:59", " 23:59:59"}, Case{360000, 100, 0, 0, " 00:00", " 100:00:00"}}) {
        EXPECT_EQ(TimeUtil::GetHour(c.seconds), c.hour) << c.seconds;
        EXPECT_EQ(TimeUtil::GetMin(c.seconds), c.min) << c.seconds;
        EXPECT_EQ(TimeUtil::GetSec(c.seconds), c.sec) << c.seconds;
        EXPECT_EQ(TimeUtil::FormatSecond(c.seconds), c.short_) << c.seconds;
        EXPECT_EQ(TimeUtil::FormatSecond2(c.seconds), c.long_) << c.seconds;
    }
    EXPECT_EQ(TimeUtil::FormatZero(7), "07");
    EXPECT_EQ(TimeUtil::FormatZero(10), "10");
    EXPECT_EQ(TimeUtil::GetMin(-90), 0);
}

TEST_F(TimeUtilTest, DatesFromStamps) {
    struct Case {
        int stamp;
        const char* date;
    };
    // Covers both sides of a midnight, a stamp before 1970, which must fall on the previous day,
    // and the leap day of 2000.
    for (Case c : {Case{0, "1970-01-01"}, Case{86399, "1970-01-01"}, Case{86400, "1970-01-02"},
                   Case{1710113400, "2024-03-10"}, Case{-1, "1969-12-31"}, Case{951782400, "2000-02-29"}})
        EXPECT_EQ(TimeUtil::GetDateStr(c.stamp), c.date) << c.stamp;
}

TEST_F(TimeUtilTest, DateTimeReadsTheEpochAsLocalTime) {
    TimeUtil::SetLocalTime(&PlusEight);
    EXPECT_EQ(TimeUtil::GetDateTime(100, false).time_since_epoch().count(), 100);
    // Midnight in a zone eight hours ahead comes eight hours before midnight UTC, so 100 becomes
    // -28700.
    EXPECT_EQ(TimeUtil::GetDateTime(100, true).time_since_epoch().count(), 100 - 8 * 3600);
    // In daylight saving one more hour comes off.
    TimeUtil::SetLocalTime(&MinusFiveDst);
    // Five hours are added for the zone and one is taken off for the flag: 18000 - 3600 = 14400.
    EXPECT_EQ(TimeUtil::GetDateTime(0, true).time_since_epoch().count(), 5 * 3600 - 3600);
}

} // namespace
} // namespace Lorq
