#pragma once

namespace Lorq {

// Registers the platform components this desktop build links in, under the names the framework
// looks them up by.
class PlatformComponents {
public:
    // The native adapters ("Velqor.Native.Base"). Run by the start-up hook, before any module exists.
    static void Register();
    // One recording SDK adapter for each SDK entry of the settings (AppsFlyer, Firebase, Flurry,
    // Bugly, OneSignal); SDKs the settings do not name stay absent. Run when the application
    // starts, before the SDK module.
    static void ApplySettings();
    // Removes every component these added.
    static void Unregister();
};

} // namespace Lorq
