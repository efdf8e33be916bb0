/*
 * Checks a pool that hands out idle objects in last-in, first-out order and creates one when none
 * is idle. Optional actions run on Get and on each accepted Release, and the tests use them to
 * count what really happened. An object in use stays valid when the pool is cleared and may be
 * returned later.
 */
#include "framework/base/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lorq {
namespace {

struct Item {
    int uses = 0;
};

TEST(ObjectPoolTest, ActionsRunOnGetAndReleaseAndOrderIsLastInFirstOut) {
    std::vector<std::string> calls;
    ObjectPool<Item> pool(
        [&](Item* i) {
            calls.push_back("get");
            ++i->uses;
        },
        [&](Item*) { calls.push_back("release"); });
    Item* a = pool.Get();
    Item* b = pool.Get();
    EXPECT_EQ(pool.countAll(), 2);
    EXPECT_EQ(pool.countActive(), 2);
    pool.Release(a);
    pool.Release(b);
    EXPECT_EQ(pool.countInactive(), 2);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(a->uses, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"get", "get", "release", "release", "get", "get"}));
    EXPECT_EQ(pool.countAll(), 2);
    EXPECT_EQ(pool.mLimits, -1);
    // Returned at the end so that the pool holds both objects again when it is destroyed.
    pool.Release(a);
    pool.Release(b);
}

TEST(ObjectPoolTest, DoubleReleaseIsIgnoredAndNullIsRefused) {
    int released = 0;
    ObjectPool<Item> pool(nullptr, [&](Item*) { ++released; });
    Item* a = pool.Get();
    Item* b = pool.Get();
    pool.Release(a);
    pool.Release(a);
    pool.Release(b);
    pool.Release(a); // already idle further down
    // Four releases of two objects run the action twice: a repeat is ignored both right away and
    // when another object lies on top.
    EXPECT_EQ(released, 2);
    EXPECT_EQ(pool.countInactive(), 2);
    EXPECT_THROW(pool.Release(nullptr), TvGameException);
}

TEST(ObjectPoolTest, ClearDropsIdleObjectsAndResetsTheCount) {
    ObjectPool<Item> pool;
    Item* a = pool.Get();
    Item* inUse = pool.Get();
    pool.Release(a);
    pool.Clear();
    EXPECT_EQ(pool.countAll(), 0);
    EXPECT_EQ(pool.countInactive(), 0);
    pool.Release(inUse); // still valid after Clear
    EXPECT_EQ(pool.Get(), inUse);
    pool.Release(inUse);
}

} // namespace
} // namespace Lorq
