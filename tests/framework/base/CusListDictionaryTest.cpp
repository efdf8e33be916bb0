/*
 * Checks a dictionary that keeps a key-to-value map next to a list of values in insertion order.
 * Lookups by key use the map, while positions and iteration use the list, so the tests compare
 * both views after each change. Misses either return a default or throw, depending on the method
 * called.
 */
#include "framework/base/CusListDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lorq {
namespace {

using Dict = CusListDictionary<std::string, int>;

// Copies the values in iteration order, which lets a test check positions and not just contents.
std::vector<int> Values(const Dict& pDict) { return std::vector<int>(pDict.begin(), pDict.end()); }

TEST(CusListDictionaryTest, AddingAnExistingKeyReplacesTheValueInPlace) {
    Dict dict(4);
    dict.Add("a", 1);
    dict.Add("k", 10);
    dict.Add("b", 2);
    dict.Add("k", 20);
    EXPECT_EQ(dict.Count(), 3);
    // The second Add of "k" overwrites slot 1, so {1, 10, 2} becomes {1, 20, 2} and the later "b"
    // does not move.
    EXPECT_EQ(Values(dict), (std::vector<int>{1, 20, 2}));
    EXPECT_EQ(dict["k"], 20);
    EXPECT_EQ(dict.GetIndexByKey("k"), 1);

    dict.Set("b", 5); // the key indexer's set
    EXPECT_EQ(dict.At(2), 5);
    EXPECT_EQ(dict.Count(), 3);
}

TEST(CusListDictionaryTest, LookupsByKeyAndPosition) {
    Dict dict(4);
    dict.Add("a", 1);
    dict.Add("b", 2);
    struct Case {
        int index;
        int expected;
    };
    // With two entries, 0 and 1 are valid positions; 2 and -1 lie just outside and give the value
    // type's default, 0.
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 0}, Case{-1, 0}}) EXPECT_EQ(dict.GetByIndex(c.index), c.expected) << c.index;
    EXPECT_EQ(dict.GetByIndex(dict.Count()), 0);
    EXPECT_EQ(dict.GetByKey("b"), 2);
    EXPECT_EQ(dict.GetByKey("none"), 0);
    EXPECT_EQ(dict.GetIndexByKey("none"), -1);
    int out = -1;
    EXPECT_TRUE(dict.TryGetValue("a", out));
    EXPECT_EQ(out, 1);
    EXPECT_FALSE(dict.TryGetValue("none", out));
    EXPECT_TRUE(dict.Contains("a"));
    EXPECT_FALSE(dict.Contains("none"));

    // The indexers treat a miss as misuse; GetByKey and GetByIndex do not.
    EXPECT_THROW((void)dict.At(2), TvGameException);
    EXPECT_THROW((void)dict.At(-1), TvGameException);
    EXPECT_THROW((void)dict["none"], TvGameException);
}

TEST(CusListDictionaryTest, RemoveTakesTheKeyAndItsFirstEqualListValue) {
    Dict dict(4);
    dict.Add("a", 7);
    dict.Add("b", 8);
    dict.Add("c", 7);
    dict.Remove("c"); // removes the first 7 in the list, which was a's slot
    EXPECT_EQ(dict.Count(), 2);
    // The list was {7, 8, 7}; dropping its first 7 leaves {8, 7}, although the key removed was the
    // last one added.
    EXPECT_EQ(Values(dict), (std::vector<int>{8, 7}));
    EXPECT_FALSE(dict.Contains("c"));
    dict.Remove("missing");
    EXPECT_EQ(dict.Count(), 2);
}

TEST(CusListDictionaryTest, ToStringListsMapThenList) {
    Dict dict(4);
    dict.Add("a", 1);
    dict.Add("b", 2);
    EXPECT_EQ(dict.ToString(), "[Dict]\n[a-1][b-2]\n[List]\n[1][2]\n");
    dict.Clear();
    EXPECT_EQ(dict.Count(), 0);
    EXPECT_EQ(dict.ToString(), "[Dict]\n\n[List]\n\n");
}

TEST(CusListDictionaryTest, IntKeysDoNotCollideWithPositions) {
    CusListDictionary<int, std::string> dict(2);
    dict.Add(5, "five");
    dict.Add(0, "zero");
    // Key and position are both int here, so the method decides: [0] looks up key 0, while At(0)
    // is the first value added, stored under key 5.
    EXPECT_EQ(dict[0], "zero");
    EXPECT_EQ(dict.At(0), "five");
    EXPECT_EQ(dict.GetByIndex(1), "zero");
    EXPECT_EQ(dict.GetByIndex(9), "");
}

TEST(CusListDictionaryTest, DisposedDictionaryIsInvalid) {
    Dict dict(2);
    dict.Add("a", 1);
    dict.Dispose();
    EXPECT_EQ(dict.Count(), 0);
    // Caught by hand because EXPECT_THROW checks the exception's type but not its message. Count
    // still answers 0 after Dispose, whereas iterating, adding and looking up throw.
    try {
        for (int v : dict) (void)v;
        ADD_FAILURE() << "no exception";
    } catch (const TvGameException& e) {
        EXPECT_STREQ(e.what(), "Dictionary is invalid.");
    }
    EXPECT_THROW(dict.Add("b", 2), TvGameException);
    EXPECT_THROW((void)dict.GetByKey("a"), TvGameException);
}

} // namespace
} // namespace Lorq
