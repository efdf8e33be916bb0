#pragma once
#include <cstdint>
#include <optional>

namespace Eng {

// A civil date and time of day.
struct CivilTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int weekday = 4; // 0 = Sunday
};

// UTC time and local dates, settable for tests: a fixed "now" (or one that advances with the
// engine's real clock) and a fixed time-zone offset. Unset, both come from the system.
class WallClock {
public:
    static std::int64_t NowUtcMillis();
    static std::int64_t NowUtcSeconds() { return NowUtcMillis() / 1000; }

    // The local civil time of a UTC instant.
    static CivilTime ToLocal(std::int64_t pUtcMillis);
    static CivilTime ToUtc(std::int64_t pUtcMillis);
    static CivilTime LocalNow() { return ToLocal(NowUtcMillis()); }
    // Seconds east of UTC in effect at pUtcMillis.
    static int LocalOffsetSeconds(std::int64_t pUtcMillis);
    // The UTC instant of a local civil time.
    static std::int64_t FromLocal(const CivilTime& pLocal);

    // Fixes "now" at pUtcMillis; it then moves on with the engine's real clock.
    static void SetNow(std::int64_t pUtcMillis);
    static void SetTimeZoneOffset(int pSecondsEastOfUtc);
    static void ResetToSystem();
    // The real-time clock a fixed "now" advances with (the engine's, which may be virtual);
    // unset, the process's steady clock.
    using RealClock = double (*)();
    static void UseRealClock(RealClock pClock) { sRealClock = pClock; }

private:
    static inline std::optional<std::int64_t> sFixedNow;
    static inline double sFixedAtReal = 0;
    static inline std::optional<int> sFixedOffset;
    static inline RealClock sRealClock = nullptr;
    static double RealNow();
};

} // namespace Eng
