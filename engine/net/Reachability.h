#pragma once
#include <optional>

namespace Eng {

// Whether the network can be reached, as the phone reports it: not at all, through the carrier,
// or through a local area network. On the desktop any network interface that is up and not the
// loopback counts as a local area network.
class Reachability {
public:
    enum class Kind { NotReachable, ViaCarrier, ViaLocalAreaNetwork };

    static Kind Current();
    // Tests and bots fix the answer; nullopt goes back to asking the system.
    static void SetOverride(std::optional<Kind> pKind);

private:
    static inline std::optional<Kind> sOverride;
};

} // namespace Eng
