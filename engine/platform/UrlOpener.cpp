/*
 * Checks an address, then hands it to the browser page or to an xdg-open process. Open first
 * refuses what IsAllowed rejects, then only logs when HasDisplay finds nowhere to show it, and
 * starts the handler last. Each way out goes through Done, so the stored address and result belong
 * to the same call.
 */
#include "engine/platform/UrlOpener.h"

#include <cctype>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/app/Application.h"
#include "engine/base/Log.h"

#ifdef __EMSCRIPTEN__
// A new tab, without a handle back to this page.
EM_JS(void, eng_open_in_new_tab, (const char* pUrl), { window.open(UTF8ToString(pUrl), "_blank", "noopener"); });
#endif

extern char** environ;

namespace Eng {

namespace {
std::string sLastUrl;
// Until the first Open, this stands beside an empty address.
UrlOpener::Result sLastResult = UrlOpener::Result::Refused;

bool HasDisplay() {
    // Asked first, so a headless run opens nothing even on a desktop with DISPLAY set.
    if (Application::isHeadless()) return false;
#ifdef __EMSCRIPTEN__
    return true; // the page is the display
#endif
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

UrlOpener::Result Done(const std::string& pUrl, UrlOpener::Result pResult) {
    sLastUrl = pUrl;
    sLastResult = pResult;
    return pResult;
}
} // namespace

bool UrlOpener::IsAllowed(std::string_view pUrl) {
    auto startsWith = [&](std::string_view pScheme) {
        // A bare "mailto:" is refused too, and the loop below cannot run past the end of the
        // address.
        if (pUrl.size() <= pScheme.size()) return false;
        for (std::size_t i = 0; i < pScheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(pUrl[i])) != pScheme[i]) return false;
        return true;
    };
    if (!startsWith("mailto:") && !startsWith("http://") && !startsWith("https://")) return false;
    // Compared unsigned, so UTF-8 bytes from 0x80 up do not look negative and pass.
    for (char c : pUrl)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false; // encoded or not at all
    return true;
}

std::string UrlOpener::Encode(std::string_view pText) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(pText.size() * 3);
    // Unsigned keeps c >> 4 within 0 to 15. A space (0x20) becomes "%20", and the two bytes of a
    // UTF-8 "é" become "%C3%A9".
    for (unsigned char c : pText) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

UrlOpener::Result UrlOpener::Open(const std::string& pUrl) {
    if (!IsAllowed(pUrl)) {
        Log::Warning("UrlOpener: refused an address that is not mailto:, http: or https:");
        return Done(pUrl, Result::Refused);
    }
    if (!HasDisplay()) {
        Log::Info("UrlOpener: no display; would open " + pUrl);
        return Done(pUrl, Result::Logged);
    }
#ifdef __EMSCRIPTEN__
    eng_open_in_new_tab(pUrl.c_str());
    Log::Info("UrlOpener: opened " + pUrl);
    return Done(pUrl, Result::Opened);
#else
    // The address is one argument of xdg-open; no shell sees it.
    char program[] = "xdg-open";
    // argv wants writable characters, so the call gets its own copy.
    std::string url = pUrl;
    char* argv[] = {program, url.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH and returns an error number, 0 meaning the process was started.
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("UrlOpener: xdg-open could not be started; address: " + pUrl);
        return Done(pUrl, Result::Logged);
    }
    // xdg-open hands the address on and exits; reap it off the main thread.
    std::thread([pid] {
        int status = 0;
        // Without this wait the finished child would stay a zombie while the program runs.
        waitpid(pid, &status, 0);
    }).detach();
    Log::Info("UrlOpener: opened " + pUrl);
    // Opened means that xdg-open started; its exit status is not looked at.
    return Done(pUrl, Result::Opened);
#endif
}

const std::string& UrlOpener::lastUrl() { return sLastUrl; }
UrlOpener::Result UrlOpener::lastResult() { return sLastResult; }

} // namespace Eng
