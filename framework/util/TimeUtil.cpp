/*
 * Reads the engine's wall clock as time stamps, and turns stamps and second counts into dates and
 * short texts. The functions for the current time, and the daylight-saving test, depend on
 * Eng::WallClock and its zone offset; the hour, minute and second helpers are plain integer
 * arithmetic that the two FormatSecond functions join into text.
 */
#include "framework/util/TimeUtil.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/base/WallClock.h"

namespace Lorq {

namespace {
// Rounds towards minus infinity, where integer division rounds towards zero; pB must be positive.
// For -1500 and 1000: (1500 + 999) / 1000 is 2, so the result is -2.
std::int64_t FloorDiv(std::int64_t pA, std::int64_t pB) { return pA >= 0 ? pA / pB : -((-pA + pB - 1) / pB); }
} // namespace

std::int64_t TimeUtil::GetUTCTimeMills() { return Eng::WallClock::NowUtcMillis(); }

// Rounds to the nearest second: 1600 ms gives 2, while GetTimeStamp floors the same reading to 1
// before adding the offset.
std::int64_t TimeUtil::GetUTCTimeStamp() { return std::llround(static_cast<double>(Eng::WallClock::NowUtcMillis()) / 1000.0); }

std::int64_t TimeUtil::GetTimeStamp() {
    const std::int64_t now = Eng::WallClock::NowUtcMillis();
    return FloorDiv(now, 1000) + Eng::WallClock::LocalOffsetSeconds(now);
}

std::string TimeUtil::GetToday() {
    const Eng::CivilTime local = Eng::WallClock::LocalNow();
    return fmt::format("{:04}{:02}{:02}", local.year, local.month, local.day);
}

std::string TimeUtil::FormatZero(int pNumber) { return pNumber < 10 ? "0" + std::to_string(pNumber) : std::to_string(pNumber); }

int TimeUtil::GetHour(int pSeconds) { return pSeconds / 3600; }

int TimeUtil::GetMin(int pSeconds) {
    // Whole hours are dropped first: 3725 leaves 125, which is 2 minutes. A negative remainder
    // gives 0.
    const int rest = pSeconds % 3600;
    return rest > 0 ? rest / 60 : 0;
}

int TimeUtil::GetSec(int pSeconds) { return pSeconds % 60; }

// Hours do not carry into the minutes: 3725 gives " 02:05", and FormatSecond2 gives " 01:02:05".
std::string TimeUtil::FormatSecond(int pSeconds) { return " " + FormatZero(GetMin(pSeconds)) + ":" + FormatZero(GetSec(pSeconds)); }

std::string TimeUtil::FormatSecond2(int pSeconds) {
    return " " + FormatZero(GetHour(pSeconds)) + ":" + FormatZero(GetMin(pSeconds)) + ":" + FormatZero(GetSec(pSeconds));
}

bool TimeUtil::IsDaylightSaving(std::int64_t pUtcMillis) {
    const int year = Eng::WallClock::ToUtc(pUtcMillis).year;
    Eng::CivilTime january{year, 1, 1};
    Eng::CivilTime july{year, 7, 1};
    // Comparing January with July finds the smaller offset in either hemisphere: with 3600 and
    // 7200 it is 3600, whichever month has it.
    const int standard = std::min(Eng::WallClock::LocalOffsetSeconds(Eng::WallClock::FromLocal(january)),
                                  Eng::WallClock::LocalOffsetSeconds(Eng::WallClock::FromLocal(july)));
    return Eng::WallClock::LocalOffsetSeconds(pUtcMillis) > standard;
}

std::chrono::sys_seconds TimeUtil::GetDateTime(std::int64_t pTimeStamp, bool pUtc) {
    std::int64_t start = 0; // the reading 1970-01-01 00:00
    if (pUtc) {
        // Local → UTC takes off the zone's offset of that moment.
        start -= Eng::WallClock::LocalOffsetSeconds(0);
        if (IsDaylightSaving(Eng::WallClock::NowUtcMillis())) start -= 3600;
    }
    return std::chrono::sys_seconds{std::chrono::seconds{start + pTimeStamp}};
}

std::string TimeUtil::GetDateStr(std::int64_t pTimeStamp) {
    using namespace std::chrono;
    // floor keeps times before 1970 on the right day: -1 gives 1969-12-31, where truncation would
    // give 1970-01-01.
    const year_month_day date{floor<days>(sys_seconds{seconds{pTimeStamp}})};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

} // namespace Lorq
