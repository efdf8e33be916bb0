#pragma once

namespace Lorq {

// Registers the ad runtimes this desktop build links in: the mediation runtime
// ("Velqor.Ad.Max.Runtime", class MaxRuntime) over the ad simulator.
class AdComponents {
public:
    // Run by the start-up hook, before any module exists.
    static void Register();
    // The ad simulator behaves as the settings' "adSimulator" says (a bad entry is reported and
    // the defaults stay). Run when the application starts.
    static void ApplySettings();
    static void Unregister();
};

} // namespace Lorq
