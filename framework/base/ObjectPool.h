#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/base/IdleSet.h"
#include "framework/base/TLogger.h"

namespace Lorq {

// A stack of reusable objects of one creatable type, with optional actions on get and release.
//
// Ownership: the pool owns its idle objects and deletes them on Clear and with itself. Get hands
// out a raw pointer the caller owns until Release; an object must go back to the pool it came
// from, and the pool must outlive the objects handed out from it.
template <class T>
class ObjectPool {
public:
    using Action = std::function<void(T*)>;

    explicit ObjectPool(Action pActionOnGet = nullptr, Action pActionOnRelease = nullptr)
        : mActionOnGet(std::move(pActionOnGet)), mActionOnRelease(std::move(pActionOnRelease)) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T* Get() {
        T* element = nullptr;
        if (mStack.empty()) {
            element = new T();
            ++mCountAll;
        } else {
            element = mStack.back().release();
            mStack.pop_back();
            mIdle.Erase(element);
        }
        if (mActionOnGet) mActionOnGet(element);
        return element;
    }

    void Release(T* pElement) {
        if (!pElement) TLogger::ToEx("Element Is Invalid.");
        if (!mStack.empty() && mStack.back().get() == pElement) return;
        // Already idle further down: a second entry would hand it to two owners and delete it twice.
        if (mIdle.Contains(pElement)) {
            TLogger::Warning("ObjectPool: element released twice, ignored.");
            return;
        }
        if (mActionOnRelease) mActionOnRelease(pElement);
        mStack.emplace_back(pElement);
        // Found again: the release action may have returned other objects to this pool.
        mIdle.Insert(pElement);
    }

    void Clear() {
        mIdle.Clear();
        mStack.clear();
        mCountAll = 0;
    }

    int countAll() const { return mCountAll; }
    int countInactive() const { return static_cast<int>(mStack.size()); }
    int countActive() const { return mCountAll - countInactive(); }

    // No limit; kept for the pool's shape, nothing changes it.
    const int mLimits = -1;

private:
    std::vector<std::unique_ptr<T>> mStack;
    IdleSet<T> mIdle;
    Action mActionOnGet;
    Action mActionOnRelease;
    int mCountAll = 0;
};

} // namespace Lorq
