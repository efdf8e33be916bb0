#pragma once
#include <any>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/base/ExDictionary.h"
#include "framework/base/TvGameModule.h"
#include "framework/events/EventChain.h"
#include "framework/events/TvGameAction.h"

namespace Lorq {

// Decouples senders from listeners by integer event id. Every listener of one id has the same
// callback type: no result or a result, and up to three arguments. A sender dispatches the id with
// an argument array whose length and element types must fit that type.
//
// A listener is identified like a TvGameAction subscription: its object and member function, a
// free function, or a key (returned when a lambda is added).
class EventManager : public TvGameModule {
public:
    void OnEvent(ModuleState pState) override;

    template <class T, class R, class... A>
    void Add(int pId, T* pObj, R (T::*pMethod)(A...)) {
        if (auto* chain = ChainFor<R, std::decay_t<A>...>(pId))
            chain->template AddMember<T, decltype(pMethod)>(DelegateKey::Of(pObj, pMethod));
    }
    template <class T, class R, class... A>
    void Add(int pId, const T* pObj, R (T::*pMethod)(A...) const) {
        if (auto* chain = ChainFor<R, std::decay_t<A>...>(pId))
            chain->template AddMember<const T, decltype(pMethod)>(DelegateKey::Of(pObj, pMethod));
    }
    template <class R, class... A>
    void Add(int pId, R (*pFn)(A...)) {
        if (auto* chain = ChainFor<R, std::decay_t<A>...>(pId)) chain->template AddFree<decltype(pFn)>(DelegateKey::Of(nullptr, pFn));
    }
    // A lambda or other callable under an explicit key.
    template <class F>
    requires(!std::is_pointer_v<std::decay_t<F>>) void Add(int pId, const DelegateKey& pKey, F&& pFn) {
        AddCallable(pId, pKey, std::function(std::forward<F>(pFn)));
    }
    // A lambda or other callable under a fresh key, returned for Remove.
    template <class F>
    requires(!std::is_pointer_v<std::decay_t<F>>) DelegateKey Add(int pId, F&& pFn) {
        const DelegateKey key = DelegateKey::Unique();
        Add(pId, key, std::forward<F>(pFn));
        return key;
    }

    template <class T, class R, class... A>
    void Remove(int pId, T* pObj, R (T::*pMethod)(A...)) {
        RemoveFrom<R, std::decay_t<A>...>(pId, DelegateKey::Of(pObj, pMethod));
    }
    template <class T, class R, class... A>
    void Remove(int pId, const T* pObj, R (T::*pMethod)(A...) const) {
        RemoveFrom<R, std::decay_t<A>...>(pId, DelegateKey::Of(pObj, pMethod));
    }
    template <class R, class... A>
    void Remove(int pId, R (*pFn)(A...)) {
        RemoveFrom<R, std::decay_t<A>...>(pId, DelegateKey::Of(nullptr, pFn));
    }
    // A listener added under a key (keys are unique, so the type needs no check).
    void Remove(int pId, const DelegateKey& pKey);

    // Drops every listener of the id.
    void Delete(int pId);

    // Inline, as is the look-up: the fixed cost of a dispatch is an index, an empty-list check and one
    // virtual call into the id's chain.
    void Dispatch(int pId, std::span<const std::any> pArgs) {
        if (IEventChain* chain = Lookup(pId)) Call(*chain, pId, pArgs, nullptr, nullptr);
    }
    void Dispatch(int pId, std::initializer_list<std::any> pArgs = {}) {
        Dispatch(pId, std::span<const std::any>(pArgs.begin(), pArgs.size()));
    }
    // The last listener's result, or the default value when nobody listens or a listener failed.
    template <class T0>
    T0 Dispatch(int pId, std::span<const std::any> pArgs) {
        T0 result{};
        if (!Run(pId, pArgs, &result, &typeid(T0))) return T0{};
        return result;
    }
    template <class T0>
    T0 Dispatch(int pId, std::initializer_list<std::any> pArgs = {}) {
        return Dispatch<T0>(pId, std::span<const std::any>(pArgs.begin(), pArgs.size()));
    }

    int eventCount() const { return mCenterPool.Count(); }
    // Listeners under an id (0 when the id is unknown).
    int ListenerCount(int pId) const;

private:
    // The id's chain for listeners of this type, created for a new id; null when the id already
    // has listeners of another type (the new one is refused).
    template <class R, class... D>
    EventChain<R, D...>* ChainFor(int pId) {
        static_assert(sizeof...(D) <= 3, "event listeners take at most three arguments");
        std::unique_ptr<IEventChain>* slot = mCenterPool.Find(pId);
        if (!slot) slot = &mCenterPool[pId];
        if (!*slot) {
            *slot = std::make_unique<EventChain<R, D...>>();
            Index(pId, slot->get());
        }
        auto* chain = dynamic_cast<EventChain<R, D...>*>(slot->get());
        if (!chain) IEventChain::RefuseListener(pId, **slot, EventChain<R, D...>::Signature());
        return chain;
    }
    template <class R, class... A>
    void AddCallable(int pId, const DelegateKey& pKey, std::function<R(A...)> pFn) {
        if (auto* chain = ChainFor<R, std::decay_t<A>...>(pId))
            chain->Add(pKey, std::function<R(const std::decay_t<A>&...)>(std::move(pFn)));
    }
    template <class R, class... D>
    void RemoveFrom(int pId, const DelegateKey& pKey) {
        std::unique_ptr<IEventChain>* slot = mCenterPool.Find(pId);
        if (!slot) return;
        auto* chain = dynamic_cast<EventChain<R, D...>*>(slot->get());
        if (!chain) return;
        chain->Remove(pKey);
        if (chain->Count() == 0) DropId(pId);
    }

    bool Run(int pId, std::span<const std::any> pArgs, void* pResult, const std::type_info* pResultType) {
        IEventChain* chain = Lookup(pId);
        return chain ? Call(*chain, pId, pArgs, pResult, pResultType) : true;
    }
    bool Call(IEventChain& pChain, int pId, std::span<const std::any> pArgs, void* pResult, const std::type_info* pResultType) {
        // A chain dropped while it is being walked (a listener removed the last listener, or a
        // reset) waits in mRetired until its walks have ended; the next dispatch frees it.
        if (!mRetired.empty()) [[unlikely]]
            ReleaseRetired();
        return pChain.Invoke(pId, pArgs, pResult, pResultType);
    }
    void ReleaseRetired();
    void DropId(int pId);
    // Ids below kDirectIds (the framework's and the game's) are found by index, the rest by hash.
    IEventChain* Lookup(int pId) {
        if (pId >= 0 && pId < kDirectIds) [[likely]]
            return static_cast<std::size_t>(pId) < mDirect.size() ? mDirect[static_cast<std::size_t>(pId)] : nullptr;
        return LookupHashed(pId);
    }
    IEventChain* LookupHashed(int pId);
    void Index(int pId, IEventChain* pChain);
    static constexpr int kDirectIds = 1 << 15;
    std::vector<IEventChain*> mDirect;

    ExDictionary<int, std::unique_ptr<IEventChain>> mCenterPool;
    // Chains dropped while a dispatch is walking them; freed once no walk is in them.
    std::vector<std::unique_ptr<IEventChain>> mRetired;
};

} // namespace Lorq
