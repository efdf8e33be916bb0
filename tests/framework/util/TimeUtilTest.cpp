/*
 * Checks time stamps, local dates, duration texts and daylight saving against a wall clock that
 * the tests set. The fixture fixes the current time before each test and returns to the system
 * clock afterwards. Zones come in two ways: as a plain offset on the clock, or through the TZ
 * variable of the process where daylight saving rules are needed.
 */
#include "framework/util/TimeUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/base/WallClock.h"
#include "support/TestHost.h"

namespace Lorq {
namespace {

using namespace std::chrono;

constexpr std::int64_t kNow = 1710113400600; // 2024-03-10 23:30:00.600 UTC

// The engine on a virtual clock, so a fixed "now" stays put.
class TimeUtilTest : public ::testing::Test {
protected:
    void SetUp() override { Eng::WallClock::SetNow(kNow); }
    void TearDown() override { Eng::WallClock::ResetToSystem(); }
    LorqTest::TestHost mHost{{.bootFramework = false}};
};

TEST_F(TimeUtilTest, UtcStampsRoundToTheNearestUnit) {
    EXPECT_EQ(TimeUtil::GetUTCTimeMills(), kNow);
    EXPECT_EQ(TimeUtil::GetUTCTimeStamp(), 1710113401); // .6 s rounds up
}

TEST_F(TimeUtilTest, LocalStampAndTodayFollowTheZone) {
    struct Case {
        int offset;
        int stamp;
        const char* today;
    };
    // At 23:30 UTC, eight hours more is 07:30 on the next day, hence the 11th, while five hours
    // less stays on the 10th. The local stamp drops the .6 s that the UTC stamp rounds up.
    for (Case c : {Case{8 * 3600, 1710113400 + 8 * 3600, "20240311"}, Case{-5 * 3600, 1710113400 - 5 * 3600, "20240310"},
                   Case{0, 1710113400, "20240310"}}) {
        Eng::WallClock::SetTimeZoneOffset(c.offset);
        EXPECT_EQ(TimeUtil::GetTimeStamp(), c.stamp) << c.offset;
        EXPECT_EQ(TimeUtil::GetToday(), c.today) << c.offset;
    }
}

TEST_F(TimeUtilTest, RealClockIsCloseToTheSystemClock) {
    Eng::WallClock::ResetToSystem();
    const auto system = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    // The two clocks are read one after the other and the stamp is rounded, so a small difference
    // is allowed.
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
    // Both texts start with a space. The short one leaves out the hours: 3725 = 1 × 3600 + 2 × 60
    // + 5 gives 02:05. Hours don't wrap at a day, so 360000 seconds show as 100.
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
    // A negative duration counts as 0 minutes. Plain division would give -1.
    EXPECT_EQ(TimeUtil::GetMin(-90), 0);
}

TEST_F(TimeUtilTest, DatesFromStamps) {
    struct Case {
        int stamp;
        const char* date;
    };
    // 86399 is the last second of the first day. -1 belongs to the day before the epoch, so the
    // day count must round down, since cutting towards zero would give 1970-01-01.
    for (Case c : {Case{0, "1970-01-01"}, Case{86399, "1970-01-01"}, Case{86400, "1970-01-02"}, Case{1710113400, "2024-03-10"},
                   Case{-1, "1969-12-31"}, Case{951782400, "2000-02-29"}})
        EXPECT_EQ(TimeUtil::GetDateStr(c.stamp), c.date) << c.stamp;
}

TEST_F(TimeUtilTest, DateTimeReadsTheEpochAsLocalTime) {
    Eng::WallClock::SetTimeZoneOffset(8 * 3600);
    EXPECT_EQ(TimeUtil::GetDateTime(100, false).time_since_epoch().count(), 100);
    // Midnight in a zone eight hours ahead comes eight hours earlier in UTC: 100 - 28800 = -28700.
    EXPECT_EQ(TimeUtil::GetDateTime(100, true).time_since_epoch().count(), 100 - 8 * 3600);
    EXPECT_FALSE(TimeUtil::IsDaylightSaving(kNow));
}

// A zone with daylight saving, through the process's time zone.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* pZone) {
        // The text is copied, because the pointer from getenv may no longer be valid once setenv
        // changes the variable.
        if (const char* old = std::getenv("TZ")) mOld = old;
        setenv("TZ", pZone, 1);
        // Makes the C library read TZ again. The destructor does the same after putting the old
        // value back.
        tzset();
    }
    ~ScopedTimeZone() {
        if (mOld) setenv("TZ", mOld->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    // Empty if TZ wasn't set, in which case the destructor removes the variable instead of leaving
    // an empty one.
    std::optional<std::string> mOld;
};

TEST_F(TimeUtilTest, DaylightSavingTakesAnotherHourOff) {
    // The rule is written out in POSIX form: five hours behind UTC, summer time from the second
    // Sunday in March to the first Sunday in November. It therefore needs no time zone database.
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    constexpr std::int64_t kJuly = 1720000000000;    // 2024-07-03, summer time (UTC-4)
    constexpr std::int64_t kJanuary = 1705000000000; // 2024-01-11, standard time (UTC-5)
    EXPECT_TRUE(TimeUtil::IsDaylightSaving(kJuly));
    EXPECT_FALSE(TimeUtil::IsDaylightSaving(kJanuary));
    // Both conversions below pass the stamp 0 and differ only in the current time, so it is the
    // season of "now" that decides about the extra hour: 14400 in July, 18000 in January.
    Eng::WallClock::SetNow(kJuly);
    // The epoch was in standard time: 00:00 local = 05:00 UTC, then one hour less for summer time.
    EXPECT_EQ(TimeUtil::GetDateTime(0, true).time_since_epoch().count(), 5 * 3600 - 3600);
    Eng::WallClock::SetNow(kJanuary);
    EXPECT_EQ(TimeUtil::GetDateTime(0, true).time_since_epoch().count(), 5 * 3600);
}

} // namespace
} // namespace Lorq

// This test has no fixture, so it puts the clock back itself. The EXPECT checks don't leave early,
// so that line is reached even after a mismatch. The stamp 4102444800 is beyond 2147483647, the
// largest 32-bit signed value, so a stamp kept in such an integer would fail here.
TEST(TimeUtilStamps, RunPast2038) {
    using Lorq::TimeUtil;
    LorqTest::TestHost host({.bootFramework = false});
    Eng::WallClock::SetTimeZoneOffset(0);
    Eng::WallClock::SetNow(4102444800000); // 2100-01-01 00:00 UTC
    EXPECT_EQ(TimeUtil::GetUTCTimeStamp(), 4102444800);
    EXPECT_EQ(TimeUtil::GetTimeStamp(), 4102444800);
    EXPECT_EQ(TimeUtil::GetDateStr(4102444800), "2100-01-01");
    Eng::WallClock::ResetToSystem();
}
