#pragma once
#include <string>

namespace Lorq {

// One cached string builder per thread, for log lines and paths. A builder is a std::string whose
// capacity is its reserved size; builders above 512 characters are not kept.
class StringBuilderPool {
public:
    static std::string Aquire(int pCapacity);
    static std::string GetString(std::string& pBuilder);
    static void Release(std::string&& pBuilder);

private:
    static constexpr int kDefaultCapacity = 256;
    static constexpr size_t kMaxCached = 512;
};

} // namespace Lorq
