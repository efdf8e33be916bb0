/*
 * Checks conversion between UTC milliseconds and local civil time, and the engine-driven current
 * time. The offset and the fixed time are static state on WallClock, so both tests reset it to the
 * system clock.
 */
#include <gtest/gtest.h>

#include "engine/base/WallClock.h"
#include "support/EngineHost.h"

using namespace Eng;

TEST(WallClock, LocalDatesAcrossMidnightMonthAndYearEnds) {
    LorqTest::EngineHost host;
    struct Case {
        std::int64_t utcMillis;
        int offset;
        int year, month, day, hour;
    };
    const Case cases[] = {
        {0, 0, 1970, 1, 1, 0},
        {1767225599000, 0, 2025, 12, 31, 23},        // last second of 2025 UTC
        {1767225599000, 8 * 3600, 2026, 1, 1, 7},    // already new year at UTC+8
        {1709164800000, 0, 2024, 2, 29, 0},          // leap day
        {1709164800000, -5 * 3600, 2024, 2, 28, 19}, // still the day before at UTC-5
    };
    for (const Case& c : cases) {
        WallClock::SetTimeZoneOffset(c.offset);
        const CivilTime t = WallClock::ToLocal(c.utcMillis);
        EXPECT_EQ(t.year, c.year) << c.utcMillis;
        EXPECT_EQ(t.month, c.month) << c.utcMillis;
        EXPECT_EQ(t.day, c.day) << c.utcMillis;
        EXPECT_EQ(t.hour, c.hour) << c.utcMillis;
        // The way back yields whole seconds in milliseconds; dividing and multiplying by 1000
        // drops any fraction from the expected value in the same way.
        EXPECT_EQ(WallClock::FromLocal(t), c.utcMillis / 1000 * 1000);
    }
    WallClock::ResetToSystem();
}

TEST(WallClock, AFixedNowMovesWithTheEngineClock) {
    LorqTest::EngineHost host;
    WallClock::SetNow(1'000'000);
    host.AdvanceReal(2.0);
    // 1,000,000 ms plus 2 s, with 20 ms of slack.
    EXPECT_NEAR(static_cast<double>(WallClock::NowUtcMillis()), 1'002'000.0, 20.0);
    WallClock::ResetToSystem();
    EXPECT_GT(WallClock::NowUtcSeconds(), 1'700'000'000);
}
