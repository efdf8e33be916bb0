#pragma once
#include <string>
#include <string_view>

namespace Eng {

// Opens an address in the desktop's handler (xdg-open), as a phone opens a URL. Only mailto:,
// http: and https: addresses are opened; the address goes to xdg-open as one argument, never
// through a shell. Without a display (headless, or no $DISPLAY/$WAYLAND_DISPLAY) the address is
// only logged.
class UrlOpener {
public:
    enum class Result { Opened, Logged, Refused };

    static Result Open(const std::string& pUrl);
    static bool IsAllowed(std::string_view pUrl);
    // Percent-encodes everything but unreserved characters (for query values).
    static std::string Encode(std::string_view pText);
    // The last address handed to Open and what became of it (tests).
    static const std::string& lastUrl();
    static Result lastResult();
};

} // namespace Eng
