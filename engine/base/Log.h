#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Eng {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine's one log sink. Writes to stderr unless a sink is installed (tests capture lines).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel pLevel, std::string_view pText);
    static void Info(std::string_view pText) { Write(LogLevel::Info, pText); }
    static void Warning(std::string_view pText) { Write(LogLevel::Warning, pText); }
    static void Error(std::string_view pText) { Write(LogLevel::Error, pText); }

    // Debug entries are written only while debugging is on: $LORQ_LOG_LEVEL=debug, or SetDebug.
    static void Debug(std::string_view pText) {
        if (debugEnabled()) Write(LogLevel::Debug, pText);
    }
    static bool debugEnabled();
    static void SetDebug(bool pOn);

    static void SetSink(Sink pSink);
    static void ResetSink();

    // Demangled call stack of the caller, one indented frame a line ("    at <function>"),
    // skipping pSkip innermost frames.
    static std::string StackTrace(int pSkip = 1);
};

} // namespace Eng
