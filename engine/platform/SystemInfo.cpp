/*
 * Describes the Linux machine from /sys, /proc, /etc, uname, sysconf and the environment; the
 * graphics answers are constants and the device id comes from NativeHost. Nothing is cached here,
 * so asking again reads the source again. A missing source is not reported: the method falls back
 * to a rougher answer and at last to a fixed one such as "Linux PC", "EN" or "UTC".
 */
#include "engine/platform/SystemInfo.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/utsname.h>
#include <unistd.h>

#include "engine/platform/NativeHost.h"

namespace Eng {

namespace {

// A file that cannot be opened gives the same empty string as an empty first line; callers test
// for that alone.
std::string FirstLine(const std::filesystem::path& pPath) {
    std::ifstream in(pPath);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

std::string Trim(std::string pText) {
    while (!pText.empty() && std::isspace(static_cast<unsigned char>(pText.back()))) pText.pop_back();
    std::size_t start = 0;
    while (start < pText.size() && std::isspace(static_cast<unsigned char>(pText[start]))) ++start;
    return pText.substr(start);
}

} // namespace

std::string SystemInfo::deviceModel() {
    std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    // Trimming drops the joining space when one half is missing, and leaves nothing when both are.
    std::string model = Trim(vendor + " " + product);
    return model.empty() ? "Linux PC" : model;
}

std::string SystemInfo::operatingSystem() {
    std::ifstream in("/etc/os-release");
    std::string line, pretty;
    while (std::getline(in, line))
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            // 12 is the length of "PRETTY_NAME=".
            pretty = line.substr(12);
            // The size test keeps a lone quote from counting as both the opening and the closing
            // one.
            if (pretty.size() >= 2 && pretty.front() == '"' && pretty.back() == '"') pretty = pretty.substr(1, pretty.size() - 2);
        }
    utsname uts{};
    std::string kernel = uname(&uts) == 0 ? std::string(uts.sysname) + " " + uts.release : "Linux";
    return pretty.empty() ? kernel : pretty + " (" + kernel + ")";
}

std::string SystemInfo::processorType() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("model name", 0) == 0) {
            const std::size_t colon = line.find(':');
            // The file repeats this line per logical processor; the first one answers.
            if (colon != std::string::npos) return Trim(line.substr(colon + 1));
        }
    utsname uts{};
    return uname(&uts) == 0 ? uts.machine : "unknown";
}

int SystemInfo::systemMemorySize() {
    const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return 0;
    // Widened before multiplying: 4194304 pages of 4096 bytes make 17179869184, beyond 32 bits,
    // and give 16384 MB.
    return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

// The engine draws through SDL's software renderer: no graphics device of its own.
std::string SystemInfo::graphicsDeviceName() { return "SDL software renderer"; }
std::string SystemInfo::graphicsDeviceVendor() { return "SDL"; }
int SystemInfo::graphicsMemorySize() { return 0; }

std::string SystemInfo::deviceUniqueIdentifier() { return NativeHost::DeviceId(); }

std::string SystemInfo::language() {
    // In the order POSIX ranks them; a variable set to nothing counts as unset.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string locale;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    locale = locale.substr(0, locale.find_first_of(".@")); // en_US.UTF-8 -> en_US
    // Compared after the cut, so "C.UTF-8" also ends here as "C".
    if (locale.empty() || locale == "C" || locale == "POSIX") return "EN";
    std::string out;
    for (char c : locale) out += c == '_' ? '-' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string SystemInfo::timeZone() {
    if (const char* tz = std::getenv("TZ"); tz && *tz) return tz[0] == ':' ? std::string(tz + 1) : std::string(tz);
    std::string zone = FirstLine("/etc/timezone");
    if (!zone.empty()) return zone;
    std::error_code ec;
    const auto target = std::filesystem::read_symlink("/etc/localtime", ec).generic_string();
    // 9 is the length of "zoneinfo/": "/usr/share/zoneinfo/Europe/Paris" gives "Europe/Paris". If
    // localtime is not a symlink, ec is set and UTC answers.
    if (const auto at = target.find("zoneinfo/"); !ec && at != std::string::npos) return target.substr(at + 9);
    return "UTC";
}

} // namespace Eng
