/*
 * Checks a list whose pops and peeks give the default value when empty while bad indexes raise,
 * and a dictionary that keeps insertion order through removals and updates.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/base/ExDictionary.h"
#include "framework/base/ExList.h"

using namespace Lorq;

TEST(ExList, PopsAndPeeksOnEmptyGiveTheDefault) {
    ExList<int> list;
    EXPECT_EQ(list.Capacity(), 10);
    EXPECT_EQ(list.PopFirst(), 0);
    EXPECT_EQ(list.PopLast(), 0);
    EXPECT_EQ(list.GetFirst(), 0);
    EXPECT_EQ(list.GetLast(), 0);
    EXPECT_EQ(list.Count(), 0);
    ExList<std::string> names;
    EXPECT_EQ(names.PopFirst(), "");
}

TEST(ExList, AddNoMulPopsAndIndexing) {
    ExList<int> list{1, 3};
    // A value already present is refused and reported as false, leaving the list as it was.
    EXPECT_FALSE(list.AddNoMul(3));
    EXPECT_EQ(list, (ExList<int>{1, 3}));
    EXPECT_TRUE(list.AddNoMul(5));
    EXPECT_EQ(list.PopFirst(), 1);
    EXPECT_EQ(list.PopLast(), 5);
    EXPECT_EQ(list.Get(0), 3);
    // Only 3 is left after the two pops, so index 1 is just past the end.
    EXPECT_THROW(list.Get(1), TvGameException);
    EXPECT_THROW(list[-1], TvGameException);
    list.Add(2);
    // The comparer returns a signed number, not a bool. For a = 3 and b = 2 it gives -1, so 3
    // stays ahead of 2.
    list.Sort([](int a, int b) { return b - a; });
    EXPECT_EQ(list, (ExList<int>{3, 2}));
}

TEST(ExDictionary, IteratesInInsertionOrder) {
    ExDictionary<std::string, int> dic;
    dic.Add("b", 1);
    dic.Add("a", 2);
    dic.Add("c", 3);
    dic.Remove("a");
    // The removed key counts as new and goes to the end, while setting b below keeps its place,
    // giving b, c, a.
    dic.Set("a", 4);
    dic.Set("b", 5);
    std::string order;
    for (const auto& [k, v] : dic) order += k + std::to_string(v);
    EXPECT_EQ(order, "b5c3a4");
    EXPECT_THROW(dic.Add("b", 0), TvGameException);
    int v = 0;
    EXPECT_FALSE(dic.TryGetValue("zz", v));
    EXPECT_TRUE(dic.TryGetValue("c", v));
    EXPECT_EQ(v, 3);
}
