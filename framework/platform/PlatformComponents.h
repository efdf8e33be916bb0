#pragma once

namespace Lorq {

// Registers the optional components this desktop build links in, under the names the framework
// looks them up by.
class PlatformComponents {
public:
    // The native adapters ("Velqor.Native.Base") and the mediation runtime ("Velqor.Ad.Max.Runtime",
    // over the ad simulator). Run by the start-up hook, before any module exists.
    static void Register();
    // What the settings decide: one recording SDK adapter for each SDK entry (AppsFlyer, Firebase,
    // Flurry, Bugly, OneSignal; the others stay absent) and the ad simulator's behaviour from
    // "adSimulator". Run when the application starts, before the SDK module.
    static void ApplySettings();
    // Removes every component these added.
    static void Unregister();
};

} // namespace Lorq
