/*
 * Checks named lockers that count as complete while no key is waiting. Lockers are shared by name
 * and outlast a test, so the tests use names of their own and clear them first.
 */
#include "framework/base/GameLocker.h"

#include <gtest/gtest.h>

namespace Lorq {
namespace {

TEST(GameLockerTest, CompleteWhenNoKeyIsPending) {
    GameLocker& locker = GameLocker::GetLocker("GameLockerTest.load");
    locker.Clear();
    EXPECT_TRUE(locker.IsComplete());
    locker.AddWait("a");
    locker.AddWait("a");
    locker.AddWait("b");
    // Adding a twice leaves one entry, so a single SubWait is enough to release it.
    EXPECT_EQ(locker.GetWaitCount(), 2);
    locker.SubWait("a");
    locker.SubWait("missing");
    EXPECT_FALSE(locker.IsComplete());
    locker.SubWait("b");
    EXPECT_TRUE(locker.IsComplete());
    locker.AddWait("c");
    locker.Clear();
    EXPECT_EQ(locker.GetWaitCount(), 0);
}

TEST(GameLockerTest, OneLockerPerName) {
    GameLocker& a = GameLocker::GetLocker("GameLockerTest.one");
    a.Clear();
    a.AddWait("x");
    EXPECT_EQ(&GameLocker::GetLocker("GameLockerTest.one"), &a);
    EXPECT_EQ(GameLocker::GetLocker("GameLockerTest.one").GetWaitCount(), 1);
    EXPECT_NE(&GameLocker::GetLocker("GameLockerTest.two"), &a);
    a.Clear();
}

} // namespace
} // namespace Lorq
