#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Eng {

enum class LogLevel { Info, Warning, Error };

// The engine's one log sink. Writes to stderr unless a sink is installed (tests capture lines).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel pLevel, std::string_view pText);
    static void Info(std::string_view pText) { Write(LogLevel::Info, pText); }
    static void Warning(std::string_view pText) { Write(LogLevel::Warning, pText); }
    static void Error(std::string_view pText) { Write(LogLevel::Error, pText); }

    static void SetSink(Sink pSink);
    static void ResetSink();

    // Symbolised call stack of the caller, one frame a line, skipping pSkip innermost frames.
    static std::string StackTrace(int pSkip = 1);
};

} // namespace Eng
