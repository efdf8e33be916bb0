#pragma once

namespace Lorq {

// Registers the optional components this desktop build links in, under the names the framework
// looks them up by: the native adapters ("Velqor.Native.Base"), the mediation runtime
// ("Velqor.Ad.Max.Runtime", over the ad simulator, configured from the settings' "adSimulator"),
// and one recording SDK adapter for each SDK entry of the settings (AppsFlyer, Firebase, Flurry,
// Bugly, OneSignal). SDKs the settings do not name stay absent. Run again after the settings change.
class PlatformComponents {
public:
    static void Register();
    // Removes every component Register added.
    static void Unregister();
};

} // namespace Lorq
