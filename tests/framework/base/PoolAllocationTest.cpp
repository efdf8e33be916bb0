/*
 * Checks that warm containers are reused without heap allocations, counted between
 * AllocationCounter::Start and Stop. Each test runs its workload uncounted first, so that objects
 * and storage reach their working size, then repeats it under the counter and expects zero. The
 * expectations stand after Stop, so nothing the test macros allocate is counted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/base/CusLinkedList.h"
#include "framework/base/IReference.h"
#include "framework/base/ListPool.h"
#include "framework/base/ObjectPool.h"
#include "framework/base/ReferencePool.h"
#include "support/AllocationCounter.h"

using namespace Lorq;
using LorqTest::AllocationCounter;

namespace {

struct TurnoverRecord : IReference {
    int born = 0;
    void Born() override { ++born; }
    void Clear() override {}
};

struct Plain {
    int value = 0;
};

} // namespace

// Pools exist so that records taken and returned every frame cost no allocation once warm.
TEST(PoolAllocation, WarmPoolsTakeAndReturnWithoutAllocating) {
    constexpr int kLive = 40;
    std::vector<TurnoverRecord*> records(kLive);
    std::vector<Plain*> plains(kLive);
    std::vector<ExList<int>*> lists(kLive);
    ObjectPool<Plain> pool;
    auto cycle = [&] {
        for (int i = 0; i < kLive; ++i) {
            records[i] = ReferencePool::Get<TurnoverRecord>();
            plains[i] = pool.Get();
            lists[i] = ListPool<int>::Get();
            lists[i]->Add(i);
        }
        // Returned in another order than taken, as owners finish at different times.
        for (int i = kLive - 1; i >= 0; i -= 2) {
            ReferencePool::Release(records[i]);
            pool.Release(plains[i]);
            ListPool<int>::Release(lists[i]);
        }
        // The loop above returned the odd indices from 39 down to 1; this one returns the even
        // ones from 0 to 38, so each object goes back exactly once.
        for (int i = 0; i < kLive; i += 2) {
            ReferencePool::Release(records[i]);
            pool.Release(plains[i]);
            ListPool<int>::Release(lists[i]);
        }
    };
    cycle();

    AllocationCounter::Start();
    for (int frame = 0; frame < 200; ++frame) cycle();
    const auto allocations = AllocationCounter::Stop();

    EXPECT_EQ(allocations, 0);
    // With the warm-up, 201 cycles took 8040 records, yet only the first 40 were ever created.
    EXPECT_EQ(ReferencePool::GetReferenceCollection<TurnoverRecord>()->countAll(), kLive);
    EXPECT_EQ(pool.countAll(), kLive);
    // The reference pool is static and outlives this test, unlike the local pool, so its idle
    // records are dropped here.
    ReferencePool::Clear<TurnoverRecord>();
}

// The task queue's pattern: add at the back, remove at the front, for ever.
TEST(PoolAllocation, LinkedListQueueTurnoverAllocatesNothing) {
    CusLinkedList<int> queue;
    for (int i = 0; i < 8; ++i) queue.AddLast(i);
    for (int i = 0; i < 1000; ++i) {
        queue.RemoveFirst();
        queue.AddLast(i);
    }

    AllocationCounter::Start();
    for (int i = 0; i < 10000; ++i) {
        queue.RemoveFirst();
        queue.AddLast(i);
    }
    const auto allocations = AllocationCounter::Stop();

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(queue.Count(), 8);
    // The last eight values added were 9992 to 9999, and the oldest is at the front.
    EXPECT_EQ(queue.first()->Value, 9992);
}
