/*
 * Compile-time numbers and strings shared across the framework; each member is static constexpr,
 * so the struct holds no state and needs no instance.
 */
#pragma once

namespace Lorq {

// Framework-wide constants.
struct GameConst {
    static constexpr int kUIWidth = 720;
    static constexpr int kUIHeight = 1280;
    static constexpr int kGameFrameRate = 60;
    static constexpr int kBundleOffset = 43;
    static constexpr const char* kGoName = "[Velqor]";
    static constexpr const char* kAbExtension = "mn";
    static constexpr const char* kAbIndex = "index";
    static constexpr const char* kVersionName = "version_fi";
    static constexpr const char* kOSAndroid = "android";
};

} // namespace Lorq
