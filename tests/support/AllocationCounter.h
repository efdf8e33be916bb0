#pragma once
#include <cstdint>

namespace LorqTest {

// Counts heap allocations made while counting is on (any thread). Counting, never timing.
class AllocationCounter {
public:
    static void Start();
    static std::int64_t Stop(); // allocations since Start
};

} // namespace LorqTest
