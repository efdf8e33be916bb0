#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace Lorq {

// Time stamps and time texts over the engine's wall clock (Eng::WallClock, settable for tests and
// replays). Stamps are seconds or milliseconds since 1970-01-01 00:00 UTC unless the name says local,
// and 64-bit so they run past 2038.
class TimeUtil {
public:
    static std::int64_t GetUTCTimeMills();
    static std::int64_t GetUTCTimeStamp();
    // Seconds from 1970 to the local wall-clock time read as if it were UTC.
    static std::int64_t GetTimeStamp();
    // Today's local date "yyyyMMdd".
    static std::string GetToday();

    static std::string FormatZero(int pNumber);
    static int GetHour(int pSeconds);
    static int GetMin(int pSeconds);
    static int GetSec(int pSeconds);
    // " mm:ss" and " hh:mm:ss", each with one leading space.
    static std::string FormatSecond(int pSeconds);
    static std::string FormatSecond2(int pSeconds);

    // 1970-01-01 00:00 read as local time, plus pTimeStamp seconds; with pUtc that start is first
    // taken to UTC (one hour less again while local time is in daylight saving). The result is a
    // wall-clock reading without a zone, held in a sys_seconds.
    static std::chrono::sys_seconds GetDateTime(std::int64_t pTimeStamp, bool pUtc);
    // 1970-01-01 plus pTimeStamp seconds, no zone shift, as "yyyy-MM-dd".
    static std::string GetDateStr(std::int64_t pTimeStamp);

    // Whether local time at pUtcMillis is in daylight saving: its offset is ahead of the year's
    // smaller offset (a fixed test offset is never daylight saving).
    static bool IsDaylightSaving(std::int64_t pUtcMillis);
};

} // namespace Lorq
