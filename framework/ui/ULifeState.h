#pragma once
#include <string_view>

namespace Lorq {

// A window's life-cycle state.
enum class ULifeState : int {
    None = 1,       // created, or its scene object destroyed
    PreLoad = 2,    // a preload was requested
    ShowStart = 3,  // an open was requested, not yet executed
    ShowAnim = 4,   // shown; the show transition is running
    Showed = 5,     // shown and settled
    HideStart = 6,  // a hide was requested, not yet executed
    HideAnim = 7,   // the hide transition is running
    Hided = 8,      // hidden; scene object kept, inactive
    CloseStart = 9, // a close was requested, not yet executed
    CloseAnim = 10, // the close transition is running
    Closed = 11,    // destroyed and forgotten by the manager
};

constexpr std::string_view ULifeStateName(ULifeState pState) {
    constexpr std::string_view kNames[] = {"",          "None",     "PreLoad", "ShowStart",  "ShowAnim",  "Showed",
                                           "HideStart", "HideAnim", "Hided",   "CloseStart", "CloseAnim", "Closed"};
    const int v = static_cast<int>(pState);
    return v >= 1 && v <= 11 ? kNames[v] : std::string_view();
}

} // namespace Lorq
