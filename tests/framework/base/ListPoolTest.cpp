/*
 * A list released to the pool is emptied, and the next Get hands out the same object.
 */
#include "framework/base/ListPool.h"

#include <gtest/gtest.h>

namespace Lorq {
namespace {

TEST(ListPoolTest, ReleasedListComesBackEmpty) {
    ExList<int>* list = ListPool<int>::Get();
    list->Add(1);
    list->Add(2);
    ListPool<int>::Release(list);
    ExList<int>* again = ListPool<int>::Get();
    EXPECT_EQ(again, list);
    EXPECT_EQ(again->Count(), 0);
    ListPool<int>::Release(again);
}

} // namespace
} // namespace Lorq
