#pragma once
#include <string>

namespace Lorq {

// The device facts in the forms the statistics server expects.
class DeviceInfo {
public:
    static std::string model();
    static std::string sysVersion();
    static std::string cpuType();
    static int memorySize(); // MB
    static std::string gpuType();
    static std::string gpuVendor();
    static int gpuMemorySize(); // MB
    // "NONE" without network, "WIFI" through a local area network, otherwise "4G".
    static std::string netType();
};

} // namespace Lorq
