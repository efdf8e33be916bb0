#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <mutex>

namespace Eng {

namespace {
std::mutex sSinkMutex;
Log::Sink sSink;
}

void Log::Write(LogLevel pLevel, std::string_view pText) {
    std::lock_guard lock(sSinkMutex);
    if (sSink) {
        sSink(pLevel, pText);
        return;
    }
    const char* level = pLevel == LogLevel::Error ? "E " : pLevel == LogLevel::Warning ? "W " : "I ";
    std::fprintf(stderr, "%s%.*s\n", level, static_cast<int>(pText.size()), pText.data());
}

void Log::SetSink(Sink pSink) {
    std::lock_guard lock(sSinkMutex);
    sSink = std::move(pSink);
}

void Log::ResetSink() { SetSink(nullptr); }

std::string Log::StackTrace(int pSkip) {
    void* frames[32];
    const int count = backtrace(frames, 32);
    char** names = backtrace_symbols(frames, count);
    std::string text;
    for (int i = pSkip; i < count; ++i) {
        text += names ? names[i] : "?";
        text += '\n';
    }
    std::free(names);
    return text;
}

} // namespace Eng
