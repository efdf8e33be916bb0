/*
 * Reads the clock and turns it into time stamps, dates and padded text. Now and ToLocal are the
 * two points where a function set through SetNow or SetLocalTime replaces the system's, and the
 * other clock readings go through them. A local time stamp is the wall-clock reading counted as if
 * it were UTC, so it differs from the UTC stamp by the zone's offset.
 */
#include "framework/core/TimeUtil.h"

#include <cmath>
#include <fmt/format.h>

namespace Lorq {

namespace {
TimeUtil::NowFn sNow = nullptr;
TimeUtil::LocalTimeFn sLocalTime = nullptr;

// The wall-clock reading in a tm, counted as seconds since 1970 as if it were UTC.
std::int64_t CivilSeconds(const std::tm& pTm) {
    using namespace std::chrono;
    // A tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 is January 2024.
    const year_month_day date{year{pTm.tm_year + 1900}, month{static_cast<unsigned>(pTm.tm_mon + 1)},
                              day{static_cast<unsigned>(pTm.tm_mday)}};
    return sys_days{date}.time_since_epoch().count() * 86400LL + pTm.tm_hour * 3600LL + pTm.tm_min * 60LL + pTm.tm_sec;
}

std::time_t NowSeconds() {
    using namespace std::chrono;
    // Floor keeps the second that is still running: 10.9 s gives 10, where GetUTCTimeStamp rounds
    // to 11.
    return static_cast<std::time_t>(floor<seconds>(TimeUtil::Now().time_since_epoch()).count());
}
} // namespace

void TimeUtil::SetNow(NowFn pNow) { sNow = pNow; }
void TimeUtil::SetLocalTime(LocalTimeFn pLocalTime) { sLocalTime = pLocalTime; }

std::chrono::system_clock::time_point TimeUtil::Now() { return sNow ? sNow() : std::chrono::system_clock::now(); }

std::tm TimeUtil::ToLocal(std::time_t pUtcSeconds) {
    if (sLocalTime) return sLocalTime(pUtcSeconds);
    std::tm local{};
    localtime_r(&pUtcSeconds, &local);
    return local;
}

std::int64_t TimeUtil::GetUTCTimeMills() {
    using namespace std::chrono;
    return round<milliseconds>(Now().time_since_epoch()).count();
}

int TimeUtil::GetUTCTimeStamp() {
    using namespace std::chrono;
    return static_cast<int>(round<seconds>(Now().time_since_epoch()).count());
}

int TimeUtil::GetTimeStamp() { return static_cast<int>(CivilSeconds(ToLocal(NowSeconds()))); }

std::string TimeUtil::GetToday() {
    const std::tm local = ToLocal(NowSeconds());
    return fmt::format("{:04}{:02}{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string TimeUtil::FormatZero(int pNumber) { return pNumber < 10 ? "0" + std::to_string(pNumber) : std::to_string(pNumber); }

int TimeUtil::GetHour(int pSeconds) { return pSeconds / 3600; }

int TimeUtil::GetMin(int pSeconds) {
    // Whole hours come off first: 3725 leaves 125, which is 2 minutes.
    const int rest = pSeconds % 3600;
    return rest > 0 ? rest / 60 : 0;
}

int TimeUtil::GetSec(int pSeconds) { return pSeconds % 60; }

std::string TimeUtil::FormatSecond(int pSeconds) {
    // Hours are dropped, not carried into the minutes: 3725 gives " 02:05".
    return " " + FormatZero(GetMin(pSeconds)) + ":" + FormatZero(GetSec(pSeconds));
}

std::string TimeUtil::FormatSecond2(int pSeconds) {
    return " " + FormatZero(GetHour(pSeconds)) + ":" + FormatZero(GetMin(pSeconds)) + ":" + FormatZero(GetSec(pSeconds));
}

std::chrono::sys_seconds TimeUtil::GetDateTime(int pTimeStamp, bool pUtc) {
    std::int64_t start = 0;  // the reading 1970-01-01 00:00
    if (pUtc) {
        // Local → UTC takes the zone's offset off (the offset of that moment, 1970).
        start -= CivilSeconds(ToLocal(0));
        // Daylight saving in force now takes off a further hour: with a 1970 offset of +1 hour,
        // start becomes -7200.
        if (ToLocal(NowSeconds()).tm_isdst > 0) start -= 3600;
    }
    return std::chrono::sys_seconds{std::chrono::seconds{start + pTimeStamp}};
}

std::string TimeUtil::GetDateStr(int pTimeStamp) {
    using namespace std::chrono;
    // Floor moves towards the earlier day, so -1 falls on 1969-12-31; truncation would give
    // 1970-01-01.
    const year_month_day date{floor<days>(sys_seconds{seconds{pTimeStamp}})};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

} // namespace Lorq
