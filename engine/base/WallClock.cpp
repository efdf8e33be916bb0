/*
 * Converts between UTC milliseconds and civil dates in integer arithmetic, and supplies "now" and
 * the zone offset from the system or from fixed static values. The two date helpers are inverses
 * that count in 400-year eras of years starting in March. Local conversions shift the instant by
 * its zone offset and reuse the same helpers.
 */
#include "engine/base/WallClock.h"

#include <chrono>
#include <ctime>

namespace Eng {

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as months of the year before, which puts the leap day last in its
    // year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days. For 1970-01-01 the era is 4 and doe 135080, so the sum is 719468 and
    // the result 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CivilTime FromMillis(std::int64_t pMillis) {
    // Rounds down for negative times too: -1 gives day -1 and 86399999 ms of that day, keeping
    // msOfDay in range.
    std::int64_t days = pMillis >= 0 ? pMillis / 86400000 : (pMillis - 86399999) / 86400000;
    std::int64_t msOfDay = pMillis - days * 86400000;
    CivilTime t;
    t.weekday = static_cast<int>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing. The last term keeps day 146096, the era's final
    // leap day, in year 399 instead of 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (t.month <= 2));
    t.hour = static_cast<int>(msOfDay / 3600000);
    t.minute = static_cast<int>(msOfDay / 60000 % 60);
    t.second = static_cast<int>(msOfDay / 1000 % 60);
    t.millisecond = static_cast<int>(msOfDay % 1000);
    return t;
}
} // namespace

double WallClock::RealNow() {
    if (sRealClock) return sRealClock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t WallClock::NowUtcMillis() {
    if (sFixedNow) return *sFixedNow + static_cast<std::int64_t>((RealNow() - sFixedAtReal) * 1000.0);
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int WallClock::LocalOffsetSeconds(std::int64_t pUtcMillis) {
    if (sFixedOffset) return *sFixedOffset;
    const std::time_t seconds = static_cast<std::time_t>(pUtcMillis / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<int>(local.tm_gmtoff);
}

CivilTime WallClock::ToUtc(std::int64_t pUtcMillis) { return FromMillis(pUtcMillis); }

CivilTime WallClock::ToLocal(std::int64_t pUtcMillis) {
    return FromMillis(pUtcMillis + static_cast<std::int64_t>(LocalOffsetSeconds(pUtcMillis)) * 1000);
}

std::int64_t WallClock::FromLocal(const CivilTime& t) {
    const std::int64_t asUtc = (DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second) * 1000 +
        t.millisecond;
    // The offset at the instant itself; one correction step settles it across offset changes.
    std::int64_t guess = asUtc - static_cast<std::int64_t>(LocalOffsetSeconds(asUtc)) * 1000;
    // Say the offset goes from +1h to +2h at 01:00 UTC. Local 01:30 first reads +2h and guesses
    // 23:30 the day before; there the offset is +1h, which gives 00:30 UTC.
    return asUtc - static_cast<std::int64_t>(LocalOffsetSeconds(guess)) * 1000;
}

void WallClock::SetNow(std::int64_t pUtcMillis) {
    sFixedNow = pUtcMillis;
    // Measured on the clock in use now, so UseRealClock belongs before this call; otherwise the
    // elapsed time would mix two clocks.
    sFixedAtReal = RealNow();
}

void WallClock::SetTimeZoneOffset(int pSecondsEastOfUtc) { sFixedOffset = pSecondsEastOfUtc; }

// Leaves a clock set by UseRealClock in place.
void WallClock::ResetToSystem() {
    sFixedNow.reset();
    sFixedOffset.reset();
}

} // namespace Eng
