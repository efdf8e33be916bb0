#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Lorq::Kit {

// A clock taken from a public web time service: one answer fixes the server seconds, the engine's
// real time carries them on, and a server-date change since the last run sets the new-day flag.
// A failed or malformed answer asks again 5 real seconds later. Main thread only.
class ServerTime {
public:
    static constexpr const char* kQueryPath = "/cgi-bin/gts/time5a.pr";
    static constexpr const char* kQueryKey = "stamp";
    static constexpr const char* kDayKey = "day_login_x";
    static constexpr float kRetrySeconds = 5;

    static inline std::int64_t currentTime = 0; // server UTC seconds; 0 until the first answer
    static inline float mCheckTime = 0;         // real time at the first answer
    static inline std::int64_t mBaseTime = 0;   // server seconds of the first answer

    static bool isNewDayLogin() { return sNewDayLogin; }

    // The service's scheme and host, e.g. "https://time.example.com" (configuration; without it
    // the clock stays at 0 and logs why once).
    static void SetServiceHost(std::string pHost) { sServiceHost = std::move(pHost); }
    static const std::string& serviceHost() { return sServiceHost; }

    static void StartTick();
    static void FrameUpdate();
    static void GetWebClientAync();
    static void MyWebClientOpenReadCompleted(const std::string& pText);
    static void CheckNewDay();
    static std::string GetToday();
    // 1970-01-01 plus pSeconds, no zone shift, "yyyy-MM-dd HH:mm:ss" (years held to 0001..9999).
    static std::string GetDateStr(std::int64_t pSeconds);

    // What a time service may answer: from 2000-01-01 up to, not including, 2200-01-01 UTC.
    // Anything else is a broken service, not the time (past 2262 it does not even fit a
    // nanosecond clock).
    static constexpr std::int64_t kMinAnswerMillis = 946684800000;  // 2000-01-01
    static constexpr std::int64_t kMaxAnswerMillis = 7258118400000; // 2200-01-01, excluded

    // An answer "...=<milliseconds since 1970 UTC>" as whole seconds (truncated); false when the
    // text has no '=' or no number of the range above after it.
    static bool ParseAnswer(std::string_view pText, std::int64_t& pSeconds);

    // A fresh process.
    static void Reset();

private:
    static inline bool sNewDayLogin = false;
    static inline std::string sServiceHost;
};

} // namespace Lorq::Kit
