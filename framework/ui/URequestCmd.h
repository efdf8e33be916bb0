/*
 * Defines the requests that can be queued for a window; a value outside 0 to 4 yields an empty
 * name instead of reading past the table.
 */
#pragma once
#include <string_view>

namespace Lorq {

// A window's queued request.
enum class URequestCmd : int { None = 0, PreLoad = 1, Show = 2, Hide = 3, Close = 4 };

constexpr std::string_view URequestCmdName(URequestCmd pCmd) {
    constexpr std::string_view kNames[] = {"None", "PreLoad", "Show", "Hide", "Close"};
    const int v = static_cast<int>(pCmd);
    return v >= 0 && v <= 4 ? kNames[v] : std::string_view();
}

} // namespace Lorq
