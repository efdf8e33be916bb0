#pragma once
#include <any>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/base/TLogger.h"
#include "framework/base/TvGameException.h"
#include "framework/events/DelegateKey.h"
#include "framework/events/SubscriptionList.h"

namespace Lorq {

// The listeners of one event id, all of one callback type, with the dynamic call that unpacks an
// argument array into that type.
class IEventChain {
public:
    virtual ~IEventChain() = default;
    virtual int Count() const = 0;
    // Whether a dispatch is calling into the listeners (the chain must live until it returns).
    virtual bool walking() const = 0;
    virtual bool Remove(const DelegateKey& pKey) = 0;
    // Calls every listener with pArgs. A listener that raises TvGameException is logged and the
    // others still run; the result is false then. Arguments that do not fit the callback type
    // raise std::invalid_argument. pResult (of type pResultType) receives the last listener's
    // result; null for none.
    virtual bool Invoke(int pId, std::span<const std::any> pArgs, void* pResult, const std::type_info* pResultType) = 0;
    // The listeners' callback type, as "(int, std::string)".
    virtual std::string ListenerSignature() const = 0;

    // Logs a listener refused because the id's listeners have another type.
    static void RefuseListener(int pId, const IEventChain& pChain, const std::string& pRefused);

protected:
    [[noreturn]] static void BadCall(int pId, const std::string& pWhat);
    // Out of line and cold, so the dispatch path stays small.
    [[gnu::noinline, gnu::cold]] static void LogListenerFailure(int pId, const TvGameException& pError);
    static std::string Describe(std::span<const std::any> pArgs);
    static std::string Name(const std::type_info& pType);
};

// Listeners returning R and taking the arguments D... (by const reference). Adding during a
// dispatch runs from the next dispatch; removing stops the listener at once.
template <class R, class... D>
class EventChain final : public IEventChain {
public:
    using Fn = std::function<R(const D&...)>;
    struct Slot;
    // How a slot is called: through its std::function, or straight from its key (a member or free
    // function stored in the key), which saves an indirection and an allocation.
    using Thunk = R (*)(const Slot&, const D&...);
    // A non-virtual member function seen as a plain function of its (adjusted) object.
    using ByValue = R (*)(void*, D...);
    using ByRef = R (*)(void*, const D&...);
    struct Slot {
        DelegateKey key;
        Thunk call;
        Fn fn;
        bool alive;
        // Set for non-virtual member functions that take the arguments by value or by const
        // reference: the dispatch calls them straight on self, one indirect call instead of the
        // thunk's two.
        void* self = nullptr;
        ByValue byValue = nullptr;
        ByRef byRef = nullptr;
    };

    void Add(const DelegateKey& pKey, Fn pFn) { Push(Slot{pKey, &CallFn, std::move(pFn), true}); }
    // The key holds the object and the member function of type M.
    template <class T, class M>
    void AddMember(const DelegateKey& pKey) {
        Slot slot{pKey, &CallMember<T, M>, Fn{}, true};
        using Args = typename MemberArgs<M>::Args;
        std::uintptr_t fn = 0;
        if constexpr (std::is_same_v<Args, std::tuple<D...>>) {
            if (DirectTarget(pKey, slot.self, fn)) slot.byValue = reinterpret_cast<ByValue>(fn);
        } else if constexpr (std::is_same_v<Args, std::tuple<const D&...>>) {
            if (DirectTarget(pKey, slot.self, fn)) slot.byRef = reinterpret_cast<ByRef>(fn);
        }
        Push(std::move(slot));
    }
    // The key holds the free function of type F.
    template <class F>
    void AddFree(const DelegateKey& pKey) {
        Push(Slot{pKey, &CallFree<F>, Fn{}, true});
    }

    bool Remove(const DelegateKey& pKey) override { return mSlots.Remove(pKey); }
    std::string ListenerSignature() const override { return Signature(); }
    static std::string Signature() {
        std::string text = "(";
        ((text += (text.size() > 1 ? ", " : "") + Name(typeid(D))), ...);
        return text + ")";
    }
    int Count() const override { return mSlots.Count(); }
    bool walking() const override { return mSlots.walking(); }

    // Flattened: the argument checks, the walk and the guards compile into one body per type.
    [[gnu::flatten]] bool Invoke(int pId, std::span<const std::any> pArgs, void* pResult, const std::type_info* pResultType) override {
        if (pArgs.size() != sizeof...(D)) [[unlikely]]
            BadArguments(pId, pArgs);
        if (pResult && *pResultType != typeid(R)) [[unlikely]]
            BadResult(pId, *pResultType);
        return Unpack(pId, pArgs, static_cast<R*>(pResult), std::index_sequence_for<D...>{});
    }

private:
    [[noreturn, gnu::noinline, gnu::cold]] static void BadArguments(int pId, std::span<const std::any> pArgs) {
        BadCall(pId, "the listeners take " + Signature() + ", the arguments are " + Describe(pArgs));
    }
    [[noreturn, gnu::noinline, gnu::cold]] static void BadResult(int pId, const std::type_info& pAsked) {
        BadCall(pId, "the listeners return " + Name(typeid(R)) + ", the caller asks for " + Name(pAsked));
    }

    template <class M>
    struct MemberArgs;
    template <class C, class Q, class... A>
    struct MemberArgs<Q (C::*)(A...)> {
        using Args = std::tuple<A...>;
    };
    template <class C, class Q, class... A>
    struct MemberArgs<Q (C::*)(A...) const> {
        using Args = std::tuple<A...>;
    };

    // The function and adjusted object a member-function key calls, read from the Itanium C++
    // ABI's representation {function address or vtable offset + 1, this adjustment}; false for
    // virtual functions (looked up per call) and on other ABIs.
    static bool DirectTarget(const DelegateKey& pKey, void*& pSelf, std::uintptr_t& pFn) {
#if defined(__GXX_ABI_VERSION) && (defined(__x86_64__) || defined(__i386__))
        std::uintptr_t ptr = 0;
        std::ptrdiff_t adjust = 0;
        std::memcpy(&ptr, pKey.method.data(), sizeof ptr);
        std::memcpy(&adjust, pKey.method.data() + sizeof ptr, sizeof adjust);
        if (ptr == 0 || (ptr & 1) != 0) return false;
        pSelf = static_cast<char*>(const_cast<void*>(pKey.target)) + adjust;
        pFn = ptr;
        return true;
#else
        (void)pKey, (void)pSelf, (void)pFn;
        return false;
#endif
    }

    [[gnu::always_inline]] static R CallSlot(const Slot& pSlot, const D&... pArgs) {
        if (pSlot.byValue) return pSlot.byValue(pSlot.self, pArgs...);
        if (pSlot.byRef) return pSlot.byRef(pSlot.self, pArgs...);
        return pSlot.call(pSlot, pArgs...);
    }

    static R CallFn(const Slot& pSlot, const D&... pArgs) { return pSlot.fn(pArgs...); }
    template <class T, class M>
    static R CallMember(const Slot& pSlot, const D&... pArgs) {
        M method;
        std::memcpy(&method, pSlot.key.method.data(), sizeof(M));
        return (static_cast<T*>(const_cast<void*>(pSlot.key.target))->*method)(pArgs...);
    }
    template <class F>
    static R CallFree(const Slot& pSlot, const D&... pArgs) {
        F fn;
        std::memcpy(&fn, pSlot.key.method.data(), sizeof(F));
        return fn(pArgs...);
    }

    void Push(Slot pSlot) { mSlots.Push(std::move(pSlot)); }

    template <std::size_t... I>
    bool Unpack(int pId, std::span<const std::any> pArgs, R* pResult, std::index_sequence<I...>) {
        const std::tuple<const D*...> values{std::any_cast<D>(&pArgs[I])...};
        if (((std::get<I>(values) == nullptr) || ...)) [[unlikely]]
            BadArguments(pId, pArgs);
        return Run(pId, pResult, *std::get<I>(values)...);
    }

    bool Run(int pId, R* pResult, const D&... pArgs) {
        bool ok = true;
        mSlots.ForEach([&](Slot& pSlot) {
            try {
                if constexpr (std::is_void_v<R>) {
                    CallSlot(pSlot, pArgs...);
                } else {
                    R value = CallSlot(pSlot, pArgs...);
                    if (pResult) *pResult = std::move(value);
                }
            } catch (const TvGameException& e) {
                LogListenerFailure(pId, e);
                ok = false;
            }
        });
        return ok;
    }

    SubscriptionList<Slot> mSlots;
};

} // namespace Lorq
