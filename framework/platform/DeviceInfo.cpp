/*
 * Passes hardware and system facts on from the engine unchanged, and turns the kind of network
 * connection into a short label. Nothing is cached, so each call asks the engine again.
 */
#include "framework/platform/DeviceInfo.h"

#include "engine/net/Reachability.h"
#include "engine/platform/SystemInfo.h"

namespace Lorq {

std::string DeviceInfo::model() { return Eng::SystemInfo::deviceModel(); }
std::string DeviceInfo::sysVersion() { return Eng::SystemInfo::operatingSystem(); }
std::string DeviceInfo::cpuType() { return Eng::SystemInfo::processorType(); }
int DeviceInfo::memorySize() { return Eng::SystemInfo::systemMemorySize(); }
std::string DeviceInfo::gpuType() { return Eng::SystemInfo::graphicsDeviceName(); }
std::string DeviceInfo::gpuVendor() { return Eng::SystemInfo::graphicsDeviceVendor(); }
int DeviceInfo::gpuMemorySize() { return Eng::SystemInfo::graphicsMemorySize(); }

std::string DeviceInfo::netType() {
    switch (Eng::Reachability::Current()) {
        case Eng::Reachability::Kind::NotReachable: return "NONE";
        case Eng::Reachability::Kind::ViaLocalAreaNetwork: return "WIFI";
        case Eng::Reachability::Kind::ViaCarrier: return "4G";
    }
    // Reached only by a value outside the three listed kinds. With no default in the switch,
    // compilers can warn when a new kind is added.
    return "4G";
}

} // namespace Lorq
