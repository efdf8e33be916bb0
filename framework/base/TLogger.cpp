/*
 * Turns framework messages into engine log entries. Debug, Warning and Error add a time and frame
 * prefix, the channel methods add a fixed tag or nothing, and caught exceptions are reduced to an
 * Error line. ToEx logs nothing and throws instead.
 */
#include "framework/base/TLogger.h"

#include <chrono>
#include <ctime>
#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/loop/Time.h"
#include "framework/base/StringBuilderPool.h"

namespace Lorq {

std::string TLogger::GetLogFormat(std::string_view pMsg) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // Milliseconds within the current second: 5123 since the epoch gives 123.
    const int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    // Fills the caller's own struct, so threads logging at once do not share a static buffer.
    localtime_r(&seconds, &local);

    std::string builder = StringBuilderPool::Aquire(256);
    // Numbers are not padded, so 09:05:03.007 at frame 1000 starts "9:5:3.7-1:"; the frame part
    // wraps within 0 to 998. The message is an argument, not the format string, so braces in it
    // print unchanged.
    fmt::format_to(std::back_inserter(builder), "{}:{}:{}.{}-{}: [Lorq] -->{}", local.tm_hour, local.tm_min, local.tm_sec, millis,
                   Eng::Time::frameCount() % 999, pMsg);
    // Copies the text out and offers the builder back to this thread's cache.
    return StringBuilderPool::GetString(builder);
}

void TLogger::Debug(std::string_view pMsg) { Eng::Log::Info(GetLogFormat(pMsg)); }
void TLogger::DebugNoTime(std::string_view pMsg) { Eng::Log::Info(pMsg); }
void TLogger::Warning(std::string_view pMsg) { Eng::Log::Warning(GetLogFormat(pMsg)); }
// One line per entry: the call stack follows as its own indented debug entry, only when debugging.
void TLogger::Error(std::string_view pMsg) {
    Eng::Log::Error(GetLogFormat(pMsg));
    if (Eng::Log::debugEnabled()) Eng::Log::Debug(Eng::Log::StackTrace(2));
}
void TLogger::ErrorNoTime(std::string_view pMsg) {
    Eng::Log::Error(pMsg);
    if (Eng::Log::debugEnabled()) Eng::Log::Debug(Eng::Log::StackTrace(2));
}

void TLogger::Ad(std::string_view pMsg) { Eng::Log::Info("T_AD=" + std::string(pMsg)); }
void TLogger::UI(std::string_view pMsg) { Eng::Log::Info("T_UI=" + std::string(pMsg)); }
void TLogger::Sdk(std::string_view pMsg) { Eng::Log::Info("T_SDK=" + std::string(pMsg)); }
void TLogger::Asset(std::string_view pMsg) { Eng::Log::Info("T_ASSET=" + std::string(pMsg)); }
void TLogger::Updater(std::string_view pMsg) { Eng::Log::Info("T_UPDATE=" + std::string(pMsg)); }
void TLogger::Line(std::string_view pMsg) { Eng::Log::Info(pMsg); }
void TLogger::Editor(std::string_view pMsg) { Eng::Log::Info(pMsg); }

// Never returns, so callers may use a checked value right after it: ToEx("Type is invalid.")
// throws with the text "ZK_Type is invalid.".
void TLogger::ToEx(std::string_view pMsg) { throw TvGameException("ZK_" + std::string(pMsg)); }

void TLogger::LogEx(const std::exception& pEx, std::string_view pMsg) {
    // C++ exceptions carry no trace of where they were thrown; the catch site's trace (at the
    // debug level) stands in.
    Error(std::string(pMsg) + " " + pEx.what());
}

void TLogger::LogEx(std::exception_ptr pEx, std::string_view pMsg) {
    try {
        // An exception_ptr can be examined only by rethrowing it. A null one logs nothing.
        if (pEx) std::rethrow_exception(pEx);
    } catch (const std::exception& e) {
        LogEx(e, pMsg);
    } catch (...) {
        Error(std::string(pMsg) + " unknown exception");
    }
}

} // namespace Lorq
