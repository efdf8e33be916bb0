/*
 * Answers from the override if one is set, otherwise by scanning the system's network interfaces.
 */
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace Eng {

Reachability::Kind Reachability::Current() {
    if (sOverride) return *sOverride;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Kind::NotReachable;
    bool up = false;
    // Stops at the first interface that is up, running and not loopback; entries without an
    // address do not count.
    for (ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up ? Kind::ViaLocalAreaNetwork : Kind::NotReachable;
}

void Reachability::SetOverride(std::optional<Kind> pKind) { sOverride = pKind; }

} // namespace Eng
