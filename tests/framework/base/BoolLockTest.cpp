/*
 * Checks named flags for work that should run once: Enter returns the stored flag, so false means
 * go ahead, and a new name is stored as locked. Exit lowers the flag but keeps the name, which
 * Lock can raise again; Clear drops the names. They are shared, so each test clears them first.
 */
#include "framework/base/BoolLock.h"

#include <gtest/gtest.h>

namespace Lorq {
namespace {

TEST(BoolLockTest, EnterIsFalseOnlyTheFirstTime) {
    BoolLock::Clear();
    EXPECT_FALSE(BoolLock::Contains("once"));
    EXPECT_FALSE(BoolLock::Enter("once"));
    EXPECT_TRUE(BoolLock::Contains("once"));
    EXPECT_TRUE(BoolLock::Enter("once"));
    EXPECT_TRUE(BoolLock::Enter("once"));
}

TEST(BoolLockTest, ExitReopensWithoutSettingTheFlagAgain) {
    BoolLock::Clear();
    ASSERT_FALSE(BoolLock::Enter("job"));
    BoolLock::Exit("job");
    EXPECT_FALSE(BoolLock::Contains("job"));
    EXPECT_FALSE(BoolLock::Enter("job"));
    EXPECT_FALSE(BoolLock::Enter("job")); // the stored flag is returned unchanged
    BoolLock::Lock("job");
    EXPECT_TRUE(BoolLock::Enter("job"));
}

TEST(BoolLockTest, LockAndExitIgnoreUnknownNamesAndClearForgets) {
    BoolLock::Clear();
    BoolLock::Lock("never");
    BoolLock::Exit("never");
    EXPECT_FALSE(BoolLock::Contains("never"));
    EXPECT_FALSE(BoolLock::Enter("never"));
    BoolLock::Clear();
    EXPECT_FALSE(BoolLock::Enter("never"));
}

} // namespace
} // namespace Lorq
