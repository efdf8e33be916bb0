/*
 * Keeps a UTC clock that starts from one web answer and is carried on by the engine's real time.
 * StartTick registers the per-second update and sends the first request; the answer handler either
 * fixes the base values or schedules another request. Until a usable answer arrives currentTime
 * stays 0, which also marks the clock as not yet set. The first usable answer also decides whether
 * the server date differs from the stored one.
 */
#include "framework/kit/ServerTime.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include <fmt/format.h>

#include "engine/loop/Time.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/BoolLock.h"
#include "framework/base/TLogger.h"
#include "framework/persistence/PersistHelper.h"
#include "framework/scheduling/TimerManager.h"
#include "framework/update/WebRequestManager.h"
#include "framework/util/TimeUtil.h"

namespace Lorq::Kit {

namespace {

// Strips blanks and line ends on both sides, and on the right also ';', so an answer written like
// a script assignment still parses.
std::string_view Trim(std::string_view p) {
    while (!p.empty() && (p.front() == ' ' || p.front() == '\t' || p.front() == '\r' || p.front() == '\n')) p.remove_prefix(1);
    while (!p.empty() && (p.back() == ' ' || p.back() == '\t' || p.back() == '\r' || p.back() == '\n' || p.back() == ';'))
        p.remove_suffix(1);
    return p;
}

// The civil date and time pSeconds after 1970-01-01 00:00, counted on whole days: nothing goes
// through the system clock's nanoseconds, and the years are held to 0001..9999.
struct Civil {
    std::chrono::year_month_day date;
    std::chrono::hh_mm_ss<std::chrono::seconds> time{std::chrono::seconds(0)};
};
// Uses floor, not truncation, so times before 1970 land on the right day: -1 gives 1969-12-31 with
// 23:59:59 left over, never a negative time of day.
Civil CivilOf(std::int64_t pSeconds) {
    using namespace std::chrono;
    constexpr std::int64_t kFirst = -62135596800, kLast = 253402300799; // 0001-01-01 00:00:00, 9999-12-31 23:59:59
    const sys_seconds at{seconds{std::clamp(pSeconds, kFirst, kLast)}};
    const sys_days day = floor<days>(at);
    return {year_month_day{day}, hh_mm_ss<seconds>{at - day}};
}

// Makes a foreign answer fit for one log line: at most 60 bytes, with control and non-ASCII bytes
// shown as '?'. The unsigned casts matter where char is signed, since high bytes would otherwise
// compare as negative.
std::string Shown(std::string_view p) {
    std::string s(p.substr(0, 60));
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return s;
}

} // namespace

// Takes what lies between the first '=' and the next one, or the end of the text:
// "0=1700000000123;" gives 1700000000. On failure pSeconds is left untouched.
bool ServerTime::ParseAnswer(std::string_view pText, std::int64_t& pSeconds) {
    const std::size_t eq = pText.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view piece = pText.substr(eq + 1);
    piece = Trim(piece.substr(0, piece.find('=')));
    std::int64_t millis = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), millis);
    // from_chars stops at the first character that is no digit, so the end check is what rejects
    // "12ab"; a number too large for 64 bits is reported through ec.
    if (ec != std::errc() || end != piece.data() + piece.size()) return false;
    if (millis < kMinAnswerMillis || millis >= kMaxAnswerMillis) return false;
    pSeconds = millis / 1000;
    return true;
}

void ServerTime::StartTick() {
    // Enter returns true once the name has been taken, so a repeated call adds no second tick.
    if (BoolLock::Enter("ServerTimeInit")) return;
    TovlinApp::Timer()->WorldSecond(&ServerTime::FrameUpdate);
    GetWebClientAync();
}

void ServerTime::FrameUpdate() {
    // mCheckTime above 0 means a base exists. With base 1700000000 taken at 12.5 s, a tick at 15.0
    // s gives 1700000002, the fraction being dropped. Counting from the base each time keeps late
    // ticks from adding up to an error.
    if (mCheckTime > 0) currentTime = mBaseTime + static_cast<std::int64_t>(Eng::Time::realtimeSinceStartup() - mCheckTime);
}

void ServerTime::GetWebClientAync() {
    if (sServiceHost.empty()) {
        if (!BoolLock::Enter("ServerTimeNoHost"))
            TLogger::Error("ServerTime: no web time service is configured; the server clock stays at 0");
        return;
    }
    const std::string url = sServiceHost + kQueryPath + "?" + kQueryKey + "=" + std::to_string(TimeUtil::GetTimeStamp());
    TovlinApp::Web()->Request(url)->OnComplete([](const std::string& pText) { MyWebClientOpenReadCompleted(pText); });
}

void ServerTime::MyWebClientOpenReadCompleted(const std::string& pText) {
    std::int64_t seconds = 0;
    if (!ParseAnswer(pText, seconds)) {
        TLogger::Error(pText.empty() ? std::string("ServerTime: the time service did not answer; asking again in 5 s")
                                     : "ServerTime: unusable time answer \"" + Shown(pText) + "\"; asking again in 5 s");
        // Each failed answer schedules exactly one new request, so retries go on until an answer
        // is usable without piling up.
        TovlinApp::Timer()->WaitWorldSecond(kRetrySeconds, &ServerTime::GetWebClientAync);
        return;
    }
    if (currentTime <= 0) {
        mCheckTime = Eng::Time::realtimeSinceStartup();
        // currentTime has to be set before CheckNewDay, which takes the date from it.
        mBaseTime = currentTime = seconds;
        CheckNewDay();
    }
    currentTime = seconds;
}

// Compares UTC dates as year, month and day digits: 1700000000 becomes "20231114". Any difference
// from the stored day counts, an earlier date too, and the day is stored so that the next run on
// that date finds no change.
void ServerTime::CheckNewDay() {
    const Civil at = CivilOf(currentTime);
    const std::string day = fmt::format("{:04}{:02}{:02}", static_cast<int>(at.date.year()), static_cast<unsigned>(at.date.month()),
                                        static_cast<unsigned>(at.date.day()));
    if (day != PersistHelper::GetString(kDayKey)) {
        PersistHelper::SetString(kDayKey, day);
        sNewDayLogin = true;
    }
}

// This is the stored day, so before the first answer of a run it is still the day of an earlier
// one.
std::string ServerTime::GetToday() { return PersistHelper::GetString(kDayKey); }

// For example, 1700000000 gives "2023-11-14 22:13:20".
std::string ServerTime::GetDateStr(std::int64_t pSeconds) {
    const Civil at = CivilOf(pSeconds);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(at.date.year()), static_cast<unsigned>(at.date.month()),
                       static_cast<unsigned>(at.date.day()), at.time.hours().count(), at.time.minutes().count(), at.time.seconds().count());
}

// The service host is cleared as well, so it has to be set again before the next request.
void ServerTime::Reset() {
    currentTime = 0;
    mCheckTime = 0;
    mBaseTime = 0;
    sNewDayLogin = false;
    sServiceHost.clear();
}

} // namespace Lorq::Kit
