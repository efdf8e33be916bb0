#pragma once

namespace Lorq {

// Command numbers shared with the native host (11 is not assigned).
enum class PluginCmd : int {
    None = 0,
    Location = 1,
    Idfa = 2,
    HealthData = 3,
    LoadNative = 4,
    ShowNative = 5,
    CloseNative = 6,
    ShakePhone = 7,
    OpenHealth = 8,
    WxLogin = 9,
    AppleLogin = 10,
    LongShakePhone = 12,
};

} // namespace Lorq
