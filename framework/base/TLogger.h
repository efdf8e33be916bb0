#pragma once
#include <exception>
#include <string>
#include <string_view>

#include "framework/base/TvGameException.h"

namespace Lorq {

// The framework's logger: decorated lines ("H:M:S.ms-frame: [Lorq] -->msg"), channel prefixes,
// stack traces on errors, and the framework exception.
class TLogger {
public:
    static std::string GetLogFormat(std::string_view pMsg);

    static void Debug(std::string_view pMsg);
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void Debug(const T&) {} // objects are not logged
    static void DebugNoTime(std::string_view pMsg);
    static void Warning(std::string_view pMsg);
    static void Error(std::string_view pMsg);
    static void ErrorNoTime(std::string_view pMsg);

    static void Ad(std::string_view pMsg);
    static void UI(std::string_view pMsg);
    static void Sdk(std::string_view pMsg);
    static void Asset(std::string_view pMsg);
    static void Updater(std::string_view pMsg);
    static void Line(std::string_view pMsg);
    static void Editor(std::string_view pMsg);

    [[noreturn]] static void ToEx(std::string_view pMsg);
    static void LogEx(const std::exception& pEx, std::string_view pMsg);
    // For catch (...) sites: logs the current exception, whatever its type.
    static void LogEx(std::exception_ptr pEx, std::string_view pMsg);

    // Calls pCall; an exception escaping it, of whatever type, is logged with LogEx (pMsg in
    // front) and goes no further. The guard of every callback into caller code.
    template <class F>
    static void Guard(F&& pCall, std::string_view pMsg = "") {
        try {
            pCall();
        } catch (const std::exception& e) {
            LogEx(e, pMsg);
        } catch (...) {
            LogEx(std::current_exception(), pMsg);
        }
    }
};

} // namespace Lorq
