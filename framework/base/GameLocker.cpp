/*
 * Tracks pending waits as named sets of keys, all held in one process-wide map.
 */
#include "framework/base/GameLocker.h"

namespace Lorq {

namespace {
ExDictionary<std::string, GameLocker>& sAllLocker() {
    static ExDictionary<std::string, GameLocker> all;
    return all;
}
} // namespace

void GameLocker::AddWait(const std::string& pKey) {
    // Keys are not counted: two AddWait calls for one key need a single SubWait.
    if (!mLocker.ContainsKey(pKey)) mLocker.Add(pKey, true);
}

void GameLocker::SubWait(const std::string& pKey) { mLocker.Remove(pKey); }

GameLocker& GameLocker::GetLocker(const std::string& pName) { return sAllLocker()[pName]; }

} // namespace Lorq
