#pragma once
#include <string>

namespace Lorq {

// Run-once flags by name: the first Enter of a name returns false (go on), later ones true (done)
// while the flag stays set. Main thread only.
class BoolLock {
public:
    [[nodiscard]] static bool Enter(const std::string& pName);
    static void Lock(const std::string& pName);
    static void Exit(const std::string& pName);
    static bool Contains(const std::string& pName);
    // Forgets every name (a fresh process, e.g. between tests).
    static void Clear();
};

} // namespace Lorq
