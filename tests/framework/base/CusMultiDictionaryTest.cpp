/*
 * Exercises a map from a key to several values, where the values of all keys live in one shared
 * linked list. Each key owns a run of value nodes followed by a marker node, and its range goes
 * from the first value up to that marker. Adding to a known key inserts before its marker, and a
 * new key starts a run at the end. Ranges point straight at nodes, so the tests fetch them again
 * after a removal.
 */
#include "framework/base/CusMultiDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Lorq {
namespace {

using Dict = CusMultiDictionary<std::string, int>;

std::vector<int> Collect(const Dict::Range& pRange) {
    std::vector<int> out;
    for (int v : pRange) out.push_back(v);
    return out;
}

TEST(CusMultiDictionaryTest, ValuesOfAKeyStayTogetherBeforeTheirMarker) {
    Dict dict;
    dict.Add("a", 1);
    dict.Add("b", 2);
    // Added after b already has its run, yet it has to land before a's marker and not at the end
    // of the list.
    dict.Add("a", 3);
    EXPECT_EQ(dict.Count(), 2);

    Dict::Range a, b;
    ASSERT_TRUE(dict.TryGetValue("a", a));
    ASSERT_TRUE(dict.TryGetValue("b", b));
    EXPECT_EQ(Collect(a), (std::vector<int>{1, 3}));
    EXPECT_EQ(Collect(b), (std::vector<int>{2}));
    // Shared list: 1, 3, marker(a), 2, marker(b).
    EXPECT_EQ(a.end()->Next(), b.first());
    EXPECT_EQ(b.end()->Next(), nullptr);
    // Two steps from 1 lead over 3 to the marker, so nothing from b has slipped in between.
    EXPECT_EQ(a.first()->Next()->Next(), a.end());
    EXPECT_EQ(a.first()->Previous(), nullptr);

    EXPECT_TRUE(dict.Contains("a"));
    EXPECT_TRUE(dict.Contains("a", 3));
    EXPECT_FALSE(dict.Contains("b", 3));
    EXPECT_FALSE(dict.Contains("c", 3));
    Dict::Range none;
    EXPECT_FALSE(dict.TryGetValue("c", none));
}

TEST(CusMultiDictionaryTest, RemovingTheFirstValueMovesTheRangeThenTheLastDropsTheKey) {
    Dict dict;
    dict.Add("a", 1);
    dict.Add("b", 2);
    dict.Add("a", 3);
    Dict::Range before;
    dict.TryGetValue("a", before);
    // Kept across the removal to show that the marker node stays the same while the start of the
    // range moves.
    auto* marker = before.end();

    // This node is the start of the stored range, which must move on to 3. The range in before
    // still names the removed node, so a new one is fetched.
    EXPECT_TRUE(dict.Remove("a", 1));
    Dict::Range a;
    ASSERT_TRUE(dict.TryGetValue("a", a));
    EXPECT_EQ(Collect(a), (std::vector<int>{3}));
    EXPECT_EQ(a.end(), marker);

    EXPECT_FALSE(dict.Remove("a", 9));
    EXPECT_FALSE(dict.Remove("zz", 3));

    // An empty run is not kept: taking the last value also takes the marker and the key.
    EXPECT_TRUE(dict.Remove("a", 3));
    EXPECT_FALSE(dict.Contains("a"));
    EXPECT_EQ(dict.Count(), 1);
    // Only b's value and marker remain.
    Dict::Range b;
    ASSERT_TRUE(dict.TryGetValue("b", b));
    EXPECT_EQ(b.first()->Previous(), nullptr);
    EXPECT_EQ(b.end()->Next(), nullptr);
}

TEST(CusMultiDictionaryTest, RemovingAMiddleValueKeepsTheRange) {
    Dict dict;
    for (int v : {1, 2, 3}) dict.Add("a", v);
    EXPECT_TRUE(dict.Remove("a", 2));
    Dict::Range a;
    dict.TryGetValue("a", a);
    EXPECT_EQ(Collect(a), (std::vector<int>{1, 3}));
}

TEST(CusMultiDictionaryTest, ValueEqualToTheMarkerIsAnOrdinaryValue) {
    Dict dict;
    dict.Add("a", 0);
    dict.Add("a", 0);
    Dict::Range a;
    dict.TryGetValue("a", a);
    // The end of a run is recognised by its node and not by its value. A walk that compared values
    // would stop at the first 0 and count none.
    EXPECT_EQ(a.Count(), 2);
    EXPECT_TRUE(dict.Remove("a", 0));
    EXPECT_TRUE(dict.Remove("a", 0));
    EXPECT_FALSE(dict.Contains("a"));
    // The marker must not be matched as if it were a third 0.
    EXPECT_FALSE(dict.Remove("a", 0));
}

TEST(CusMultiDictionaryTest, RemoveAllDropsTheKeyWithItsValuesAndMarker) {
    Dict dict;
    dict.Add("a", 1);
    dict.Add("b", 2);
    dict.Add("a", 3);
    dict.Add("c", 4);
    EXPECT_TRUE(dict.RemoveAll("a"));
    EXPECT_FALSE(dict.RemoveAll("a"));
    EXPECT_FALSE(dict.Contains("a"));
    Dict::Range b, c;
    ASSERT_TRUE(dict.TryGetValue("b", b));
    ASSERT_TRUE(dict.TryGetValue("c", c));
    EXPECT_EQ(b.first()->Previous(), nullptr);
    // Cutting out 1, 3 and a's marker leaves 2, marker(b), 4, marker(c), with b's run joined
    // directly to c's.
    EXPECT_EQ(b.end()->Next(), c.first());
    EXPECT_EQ(Collect(c), (std::vector<int>{4}));

    // Adding a again starts a new run at the end of the shared list.
    dict.Add("a", 5);
    Dict::Range a;
    dict.TryGetValue("a", a);
    EXPECT_EQ(c.end()->Next(), a.first());
}

TEST(CusMultiDictionaryTest, EnumeratesKeysInOrderAndClears) {
    Dict dict;
    dict.Add("x", 1);
    dict.Add("y", 2);
    dict.Add("x", 3);
    std::vector<std::pair<std::string, std::vector<int>>> seen;
    for (const auto& [key, range] : dict) seen.emplace_back(key, Collect(range));
    // Keys come in the order they were first added, so the later second value of x does not move
    // it behind y.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::vector<int>>>{{"x", {1, 3}}, {"y", {2}}}));
    dict.Clear();
    EXPECT_EQ(dict.Count(), 0);
    EXPECT_FALSE(dict.Contains("x", 1));
    // A key used before Clear starts over, with none of its old values.
    dict.Add("x", 7);
    Dict::Range x;
    dict.TryGetValue("x", x);
    EXPECT_EQ(Collect(x), (std::vector<int>{7}));
}

} // namespace
} // namespace Lorq
