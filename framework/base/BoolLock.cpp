/*
 * Keeps named flags in one process-wide map, where a missing name and a cleared flag both read as
 * not set. Enter is the call that adds names; Lock and Exit change a flag only if its name is
 * already there.
 */
#include "framework/base/BoolLock.h"

#include <unordered_map>

namespace Lorq {

namespace {
std::unordered_map<std::string, bool>& sLockDic() {
    static std::unordered_map<std::string, bool> dic;
    return dic;
}
} // namespace

bool BoolLock::Enter(const std::string& pName) {
    // try_emplace leaves an existing entry as it is, so after Exit each Enter returns false until
    // Lock sets the flag again.
    auto [it, added] = sLockDic().try_emplace(pName, true);
    return added ? false : it->second;
}

void BoolLock::Lock(const std::string& pName) {
    auto it = sLockDic().find(pName);
    if (it != sLockDic().end()) it->second = true;
}

void BoolLock::Exit(const std::string& pName) {
    auto it = sLockDic().find(pName);
    if (it != sLockDic().end()) it->second = false;
}

bool BoolLock::Contains(const std::string& pName) {
    auto it = sLockDic().find(pName);
    return it != sLockDic().end() && it->second;
}

void BoolLock::Clear() { sLockDic().clear(); }

} // namespace Lorq
