#pragma once
#include <iterator>
#include <vector>

#include "framework/events/DelegateKey.h"

namespace Lorq {

// The subscriptions of a multicast callback, in subscription order. Slot is any record with a
// `DelegateKey key` and a `bool alive`. While a walk runs, new subscriptions wait for the next walk
// and removed ones stop at once; a walk may nest and may be left by an exception.
template <class Slot>
class SubscriptionList {
public:
    void Push(Slot pSlot) { (mWalking > 0 ? mPending : mSlots).push_back(std::move(pSlot)); }

    // Removes the most recent live subscription with that key.
    bool Remove(const DelegateKey& pKey) {
        for (auto it = mPending.rbegin(); it != mPending.rend(); ++it)
            if (it->alive && it->key == pKey) {
                mPending.erase(std::next(it).base());
                return true;
            }
        for (auto it = mSlots.rbegin(); it != mSlots.rend(); ++it) {
            if (!it->alive || !(it->key == pKey)) continue;
            if (mWalking > 0) {
                it->alive = false;
                mDirty = true;
            } else {
                mSlots.erase(std::next(it).base());
            }
            return true;
        }
        return false;
    }

    bool Contains(const DelegateKey& pKey) const {
        for (const Slot& s : mSlots)
            if (s.alive && s.key == pKey) return true;
        for (const Slot& s : mPending)
            if (s.key == pKey) return true;
        return false;
    }

    // Whether a walk is running (nested walks included).
    bool walking() const { return mWalking > 0; }

    int Count() const {
        int n = static_cast<int>(mPending.size());
        for (const Slot& s : mSlots) n += s.alive ? 1 : 0;
        return n;
    }

    void Clear() {
        mPending.clear();
        if (mWalking > 0) {
            for (Slot& s : mSlots) s.alive = false;
            mDirty = true;
        } else {
            mSlots.clear();
        }
    }

    // Calls pVisit(slot) for every live subscription that existed when the walk began.
    template <class F>
    void ForEach(F&& pVisit) {
        WalkScope scope(*this);
        // The slots stay in place during a walk (additions wait in mPending, removals only mark),
        // so the walk keeps its own pointers.
        for (Slot *slot = mSlots.data(), *end = slot + mSlots.size(); slot != end; ++slot)
            if (slot->alive) pVisit(*slot);
    }

private:
    struct WalkScope {
        SubscriptionList& list;
        explicit WalkScope(SubscriptionList& pList) : list(pList) { ++list.mWalking; }
        // Inlined: it runs after every walk, and the settling it guards is rare.
        [[gnu::always_inline]] ~WalkScope() {
            if (--list.mWalking == 0 && (list.mDirty || !list.mPending.empty())) [[unlikely]]
                list.Settle();
        }
    };

    // After the outermost walk: drop removed slots, append the ones added meanwhile.
    [[gnu::noinline]] void Settle() {
        if (mDirty) {
            std::erase_if(mSlots, [](const Slot& s) { return !s.alive; });
            mDirty = false;
        }
        for (Slot& s : mPending) mSlots.push_back(std::move(s));
        mPending.clear();
    }

    std::vector<Slot> mSlots;
    std::vector<Slot> mPending;
    int mWalking = 0;
    bool mDirty = false;
};

} // namespace Lorq
