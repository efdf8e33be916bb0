#pragma once
#include <string>

#include "framework/base/ExDictionary.h"

namespace Lorq {

// A named set of pending wait keys: complete when no key is pending. Main thread only.
class GameLocker {
public:
    void AddWait(const std::string& pKey);
    void SubWait(const std::string& pKey);
    int GetWaitCount() const { return mLocker.Count(); }
    bool IsComplete() const { return mLocker.Count() == 0; }
    void Clear() { mLocker.Clear(); }

    // The locker of that name, created on first use; the reference stays valid for the process.
    static GameLocker& GetLocker(const std::string& pName);

private:
    ExDictionary<std::string, bool> mLocker;
};

} // namespace Lorq
