#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Lorq {

// Identity of one subscription: the bound object and the bytes of its member function, a free
// function, or an explicit key chosen by the caller for a lambda.
struct DelegateKey {
    const void* target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};

    bool operator==(const DelegateKey&) const = default;

    template <class M>
    static DelegateKey Of(const void* pTarget, M pMethod) {
        static_assert(sizeof(M) <= sizeof(method), "callable identity too large");
        DelegateKey key;
        key.target = pTarget;
        std::memcpy(key.method.data(), &pMethod, sizeof(M));
        return key;
    }
    // A key for a lambda: any address the caller owns (often `this`) plus a small tag.
    static DelegateKey Tag(const void* pOwner, std::uintptr_t pTag = 0) { return Of(pOwner, pTag); }
    static DelegateKey Unique() {
        static std::atomic<std::uintptr_t> sNext{1};
        return Of(nullptr, sNext.fetch_add(1) | (std::uintptr_t{1} << (sizeof(void*) * 8 - 1)));
    }
};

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
    bool Remove(T* pObj, R (T::*pMethod)(A...)) { return Remove(DelegateKey::Of(pObj, pMethod)); }

    void Add(R (*pFn)(A...)) { Add(DelegateKey::Of(nullptr, pFn), Fn(pFn)); }
    bool Remove(R (*pFn)(A...)) { return Remove(DelegateKey::Of(nullptr, pFn)); }

    void Add(const DelegateKey& pKey, Fn pFn) {
        (mInvoking > 0 ? mPending : mSlots).push_back(Slot{pKey, std::move(pFn), true});
    }
    // Subscribes a lambda under a fresh key and returns the key for a later Remove.
    template <class F>
        requires(std::is_invocable_r_v<R, F&, A...> && !std::is_pointer_v<std::decay_t<F>>)
    DelegateKey Add(F&& pFn) {
        DelegateKey key = DelegateKey::Unique();
        Add(key, Fn(std::forward<F>(pFn)));
        return key;
    }

    bool Remove(const DelegateKey& pKey) {
        for (auto it = mPending.rbegin(); it != mPending.rend(); ++it)
            if (it->alive && it->key == pKey) {
                mPending.erase(std::next(it).base());
                return true;
            }
        for (auto it = mSlots.rbegin(); it != mSlots.rend(); ++it) {
            if (!it->alive || !(it->key == pKey)) continue;
            if (mInvoking > 0) {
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
        for (const Slot& s : mSlots) if (s.alive && s.key == pKey) return true;
        for (const Slot& s : mPending) if (s.key == pKey) return true;
        return false;
    }

    int Count() const {
        int n = static_cast<int>(mPending.size());
        for (const Slot& s : mSlots) n += s.alive ? 1 : 0;
        return n;
    }
    bool IsEmpty() const { return Count() == 0; }
    explicit operator bool() const { return !IsEmpty(); }

    void Clear() {
        mPending.clear();
        if (mInvoking > 0) {
            for (Slot& s : mSlots) s.alive = false;
            mDirty = true;
        } else {
            mSlots.clear();
        }
    }

    // Calls every subscription; the result is the last one's (a default value when empty).
    R Invoke(A... pArgs) {
        InvokeScope scope(*this);
        const size_t count = mSlots.size();
        if constexpr (std::is_void_v<R>) {
            for (size_t i = 0; i < count; ++i)
                if (mSlots[i].alive) mSlots[i].fn(pArgs...);
        } else {
            R result{};
            for (size_t i = 0; i < count; ++i)
                if (mSlots[i].alive) result = mSlots[i].fn(pArgs...);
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
    struct InvokeScope {
        MulticastDelegate& d;
        explicit InvokeScope(MulticastDelegate& pD) : d(pD) { ++d.mInvoking; }
        ~InvokeScope() {
            if (--d.mInvoking > 0) return;
            if (d.mDirty) {
                std::erase_if(d.mSlots, [](const Slot& s) { return !s.alive; });
                d.mDirty = false;
            }
            if (!d.mPending.empty()) {
                for (Slot& s : d.mPending) d.mSlots.push_back(std::move(s));
                d.mPending.clear();
            }
        }
    };

    std::vector<Slot> mSlots;
    std::vector<Slot> mPending;
    int mInvoking = 0;
    bool mDirty = false;
};

template <class... A>
using TvGameAction = MulticastDelegate<void, A...>;

// A callback with a result: TvGameFunc<Result, Args...>.
template <class R, class... A>
using TvGameFunc = MulticastDelegate<R, A...>;

} // namespace Lorq
