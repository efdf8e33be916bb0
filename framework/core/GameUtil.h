#pragma once
#include <cstdint>
#include <string>

namespace Lorq {

// Device chores.
class GameUtil {
public:
    // The file's length in bytes; a file that cannot be opened raises the framework exception.
    static std::int64_t GetFileSize(const std::string& pPath);
    static bool is32Bit() { return sizeof(void*) != 8; }
};

} // namespace Lorq
