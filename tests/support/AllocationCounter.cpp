/*
 * Replaces the global operator new and delete of the program so that heap allocations can be
 * counted between Start and Stop. The throwing forms of new end in Allocate or AllocateAligned,
 * which add one to a shared atomic counter while the flag is up and then take memory from malloc
 * or aligned_alloc. The nothrow forms wrap those, and the delete forms pass their pointer to free,
 * which accepts memory from either source.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> sCounting{false};
std::atomic<std::int64_t> sCount{0};

void* Allocate(std::size_t pSize) {
    if (sCounting.load(std::memory_order_relaxed)) sCount.fetch_add(1, std::memory_order_relaxed);
    // malloc may answer null for zero bytes, which would look like exhaustion here, so an empty
    // request takes one byte.
    if (void* p = std::malloc(pSize ? pSize : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t pSize, std::align_val_t pAlign) {
    if (sCounting.load(std::memory_order_relaxed)) sCount.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = static_cast<std::size_t>(pAlign);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at alignment 64 become 128.
    if (void* p = std::aligned_alloc(align, (pSize + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t pSize) { return Allocate(pSize); }
void* operator new[](std::size_t pSize) { return Allocate(pSize); }
void* operator new(std::size_t pSize, std::align_val_t pAlign) { return AllocateAligned(pSize, pAlign); }
void* operator new[](std::size_t pSize, std::align_val_t pAlign) { return AllocateAligned(pSize, pAlign); }
void* operator new(std::size_t pSize, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the process, so the failure becomes a
    // null result.
    try {
        return Allocate(pSize);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t pSize, const std::nothrow_t& pTag) noexcept { return operator new(pSize, pTag); }
void* operator new(std::size_t pSize, std::align_val_t pAlign, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(pSize, pAlign);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t pSize, std::align_val_t pAlign, const std::nothrow_t& pTag) noexcept {
    return operator new(pSize, pAlign, pTag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace LorqTest {

void AllocationCounter::Start() {
    // Zeroed before the flag goes up, so allocations counted from then on are not wiped.
    sCount.store(0);
    sCounting.store(true);
}

std::int64_t AllocationCounter::Stop() {
    sCounting.store(false);
    return sCount.load();
}

} // namespace LorqTest
