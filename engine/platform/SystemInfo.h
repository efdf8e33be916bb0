#pragma once
#include <string>

namespace Eng {

// Facts about the machine, as a phone engine reports them.
class SystemInfo {
public:
    static std::string deviceModel();
    static std::string operatingSystem();
    static std::string processorType();
    static int systemMemorySize(); // MB
    static std::string graphicsDeviceName();
    static std::string graphicsDeviceVendor();
    static int graphicsMemorySize(); // MB
    // A stable identifier of this installation (the native host's device id).
    static std::string deviceUniqueIdentifier();
    // The locale's language as the phone gives it ("EN-US"), and the system's time zone name.
    static std::string language();
    static std::string timeZone();
};

} // namespace Eng
