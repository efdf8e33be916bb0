/*
 * Passes log lines to the installed sink or, without one, to stderr with a one-letter level, and
 * builds demangled call stacks. Writing and changing the sink share one mutex, so a sink is not
 * replaced while it runs. The debug switch is a separate atomic, so checking it takes no lock.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#ifndef __EMSCRIPTEN__
#include <execinfo.h>
#endif
#include <mutex>

namespace Eng {

namespace {
std::mutex sSinkMutex;
Log::Sink sSink;

std::atomic<int> sDebug{-1}; // -1: not read from the environment yet

#ifndef __EMSCRIPTEN__
// "binary(mangled+0x1f) [0x...]" -> "function" (or the text as it is when nothing demangles).
std::string FrameName(const char* pSymbol) {
    const char* open = std::strchr(pSymbol, '(');
    const char* plus = open ? std::strchr(open, '+') : nullptr;
    // "app(_Z3foov+0x1f)" yields "_Z3foov" and then "foo()"; "app(+0x1f)" names no function and is
    // returned whole.
    if (!open || !plus || plus == open + 1) return pSymbol;
    const std::string mangled(open + 1, plus);
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return out;
}
#endif
} // namespace

bool Log::debugEnabled() {
    int on = sDebug.load(std::memory_order_relaxed);
    // The environment is read on first use, unless SetDebug came earlier; an unset variable or
    // other text means off.
    if (on < 0) {
        const char* env = std::getenv("LORQ_LOG_LEVEL");
        on = env && std::strcmp(env, "debug") == 0 ? 1 : 0;
        sDebug.store(on, std::memory_order_relaxed);
    }
    return on == 1;
}

void Log::SetDebug(bool pOn) { sDebug.store(pOn ? 1 : 0, std::memory_order_relaxed); }

void Log::Write(LogLevel pLevel, std::string_view pText) {
    std::lock_guard lock(sSinkMutex);
    if (sSink) {
        // Runs with the mutex held, so a sink must not call Write or SetSink itself.
        sSink(pLevel, pText);
        return;
    }
    const char* level = pLevel == LogLevel::Error ? "E " : pLevel == LogLevel::Warning ? "W " : pLevel == LogLevel::Info ? "I " : "D ";
    // The explicit length is needed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "%s%.*s\n", level, static_cast<int>(pText.size()), pText.data());
}

void Log::SetSink(Sink pSink) {
    std::lock_guard lock(sSinkMutex);
    sSink = std::move(pSink);
}

void Log::ResetSink() { SetSink(nullptr); }

std::string Log::StackTrace(int pSkip) {
#ifdef __EMSCRIPTEN__
    (void)pSkip;
    return "    (no call stack in the web build; the browser console has one)";
#else
    void* frames[32];
    const int count = backtrace(frames, 32);
    char** names = backtrace_symbols(frames, count);
    std::string text;
    for (int i = pSkip; i < count; ++i) {
        if (!text.empty()) text += '\n';
        text += "    at " + (names ? FrameName(names[i]) : std::string("?"));
    }
    // backtrace_symbols allocates the array and its strings as one block, so one free releases
    // them all.
    std::free(names);
    return text;
#endif
}

} // namespace Eng
