#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>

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

} // namespace Lorq
