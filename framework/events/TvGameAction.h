#pragma once
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/events/DelegateKey.h"
#include "framework/events/SubscriptionList.h"

namespace Lorq {

// Multicast callback list: called in subscription order; a callback may be subscribed more than
// once; Remove drops the most recent matching subscription. Subscriptions added while the list is
// being invoked run from the next invocation; removed ones stop at once.
template <class R, class... A>
class MulticastDelegate {
public:
    using Fn = std::function<R(A...)>;

    template <class T>
    void Add(T* pObj, R (T::*pMethod)(A...)) {
        Add(DelegateKey::Of(pObj, pMethod), [pObj, pMethod](A... a) { return (pObj->*pMethod)(std::forward<A>(a)...); });
    }
    template <class T>
    bool Remove(T* pObj, R (T::*pMethod)(A...)) {
        return Remove(DelegateKey::Of(pObj, pMethod));
    }

    void Add(R (*pFn)(A...)) { Add(DelegateKey::Of(nullptr, pFn), Fn(pFn)); }
    bool Remove(R (*pFn)(A...)) { return Remove(DelegateKey::Of(nullptr, pFn)); }

    void Add(const DelegateKey& pKey, Fn pFn) { mSlots.Push(Slot{pKey, std::move(pFn), true}); }
    // Subscribes a lambda under a fresh key and returns the key for a later Remove.
    template <class F>
    requires(std::is_invocable_r_v<R, F&, A...> && !std::is_pointer_v<std::decay_t<F>>) DelegateKey Add(F&& pFn) {
        DelegateKey key = DelegateKey::Unique();
        Add(key, Fn(std::forward<F>(pFn)));
        return key;
    }

    bool Remove(const DelegateKey& pKey) { return mSlots.Remove(pKey); }
    bool Contains(const DelegateKey& pKey) const { return mSlots.Contains(pKey); }
    int Count() const { return mSlots.Count(); }
    bool IsEmpty() const { return Count() == 0; }
    explicit operator bool() const { return !IsEmpty(); }
    void Clear() { mSlots.Clear(); }

    // Calls every subscription; the result is the last one's (a default value when empty).
    R Invoke(A... pArgs) {
        if constexpr (std::is_void_v<R>) {
            mSlots.ForEach([&](Slot& s) { s.fn(pArgs...); });
        } else {
            R result{};
            mSlots.ForEach([&](Slot& s) { result = s.fn(pArgs...); });
            return result;
        }
    }
    R operator()(A... pArgs) { return Invoke(std::forward<A>(pArgs)...); }

private:
    struct Slot {
        DelegateKey key;
        Fn fn;
        bool alive;
    };

    SubscriptionList<Slot> mSlots;
};

template <class... A>
using TvGameAction = MulticastDelegate<void, A...>;

// A callback with a result: TvGameFunc<Result, Args...>.
template <class R, class... A>
using TvGameFunc = MulticastDelegate<R, A...>;

} // namespace Lorq
