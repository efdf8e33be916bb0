/*
 * Covers random ranges, weighted choices, ids, shuffling and the pickers that draw each entry once
 * per pass. Single results can't be predicted, so the tests check bounds, the set of possible
 * outcomes, or frequencies over many draws. The fixture seeds the generator before each test, so
 * that draws which follow the seed repeat from run to run.
 */
#include "framework/util/RandomTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <vector>

#include "framework/util/ArrayUtil.h"
#include "framework/util/NumberChoose.h"
#include "framework/util/RandomChoose.h"

namespace Lorq {
namespace {

class RandomToolTest : public ::testing::Test {
protected:
    // The generator's state is static. Without a new seed, a test's draws would depend on which
    // tests ran before it.
    void SetUp() override { RandomTool::Seed(12345); }
};

TEST_F(RandomToolTest, RangesStayInTheirBounds) {
    // With 2000 draws over five values, the chance of missing one is about 0.8 to the power of
    // 2000, so the set can be compared in full.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = RandomTool::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        const float f = RandomTool::Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        // The float range may return its upper bound, while the integer range above leaves it out.
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // Equal bounds return that value, although a range without its upper end would be empty here.
    EXPECT_EQ(RandomTool::Range(4, 4), 4);
    EXPECT_EQ(RandomTool::Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 200; ++i) {
        const int v = RandomTool::Range(5, 2); // swapped bounds: (2, 5]
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 5);
    }
}

TEST_F(RandomToolTest, SameSeedSameSequence) {
    std::vector<int> first, second;
    RandomTool::Seed(7);
    for (int i = 0; i < 20; ++i) first.push_back(RandomTool::Range(0, 1000));
    RandomTool::Seed(7);
    for (int i = 0; i < 20; ++i) second.push_back(RandomTool::Range(0, 1000));
    EXPECT_EQ(first, second);
}

TEST_F(RandomToolTest, WeightedChoice) {
    struct Case {
        std::vector<int> weights;
        std::vector<int> possible;
    };
    // An index with weight zero is never drawn while another weight is positive. If all weights
    // are zero, the answer is index 0.
    for (const Case& c : {Case{{0, 0}, {0}}, Case{{0, 5}, {1}}, Case{{3, 0, 0}, {0}}, Case{{0, 0, 9, 0}, {2}}}) {
        for (int i = 0; i < 100; ++i) {
            const int index = RandomTool::RandomWeight(c.weights);
            ASSERT_NE(std::find(c.possible.begin(), c.possible.end(), index), c.possible.end()) << index;
        }
    }
    EXPECT_THROW(RandomTool::RandomWeight(std::vector<int>{}), TvGameException);

    int trues = 0, halves = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        trues += RandomTool::RateWeight(70, 100) ? 1 : 0;
        halves += RandomTool::HalfWeight() ? 1 : 0;
    }
    // The standard deviation of a rate over 20000 draws is about 0.0035 at most, so a tolerance of
    // 0.02 is more than five times that.
    EXPECT_NEAR(trues / double(kDraws), 0.70, 0.02);
    EXPECT_NEAR(halves / double(kDraws), 0.50, 0.02);
    // RateWeight leaves its two weights in the static array: 70, and 100 - 70 = 30. HalfWeight ran
    // last in the loop, so this also shows that it doesn't write there.
    EXPECT_EQ(RandomTool::sTempWeight[0], 70);
    EXPECT_EQ(RandomTool::sTempWeight[1], 30);
}

TEST_F(RandomToolTest, RandomToIdIsAWeightedChoiceOfIds) {
    std::map<int, int> counts;
    for (int i = 0; i < 10000; ++i) ++counts[RandomTool::RandomToId({1, 0, 3}, {10, 20, 30})];
    EXPECT_EQ(counts.count(20), 0u);
    // Weight 3 out of 1 + 0 + 3 gives a share of 0.75.
    EXPECT_NEAR(counts[30] / 10000.0, 0.75, 0.03);
    // Each weight needs an id, so lists of different lengths raise.
    EXPECT_THROW(RandomTool::RandomToId({1, 2}, {10}), TvGameException);
    EXPECT_THROW(RandomTool::RandomToId({}, {}), TvGameException);
}

TEST_F(RandomToolTest, GuidShape) {
    // The shape of a version 4 UUID: the third group starts with the version digit 4, the fourth
    // with 8, 9, a or b, whose top two bits mark the variant.
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    const std::string a = RandomTool::RandomGUID();
    EXPECT_TRUE(std::regex_match(a, shape)) << a;
    EXPECT_NE(a, RandomTool::RandomGUID());
}

TEST_F(RandomToolTest, ShuffleAndPicksKeepTheElements) {
    ExList<int> list{1, 2, 3, 4, 5, 6};
    RandomTool::RandomList(list);
    // The new order is random and isn't checked. Sorting a copy shows that no element was lost or
    // doubled.
    std::vector<int> sorted = list.Items();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));

    ExList<int> source{4, 8};
    for (int i = 0; i < 50; ++i) {
        const int a = RandomTool::PickOneInList(source);
        const int b = ArrayUtil::RandomOne(source);
        ASSERT_TRUE(a == 4 || a == 8);
        ASSERT_TRUE(b == 4 || b == 8);
    }
    // Picking from nothing is misuse, not a read past the end.
    EXPECT_THROW(RandomTool::PickOneInList(ExList<int>{}), TvGameException);
    EXPECT_THROW(RandomTool::PickOneInList(std::vector<int>{}), TvGameException);
    EXPECT_THROW(ArrayUtil::RandomOne(ExList<int>{}), TvGameException);
}

TEST_F(RandomToolTest, NumberChooseDrawsEachNumberOncePerPass) {
    NumberChoose choose;
    // The end is left out, so a pass consists of 0, 1 and 2.
    choose.SetData(0, 3);
    for (int pass = 0; pass < 3; ++pass) {
        std::multiset<int> drawn;
        for (int i = 0; i < 3; ++i) drawn.insert(choose.CirclePick());
        EXPECT_EQ(drawn, (std::multiset<int>{0, 1, 2})) << "pass " << pass;
    }
    // One draw leaves two numbers in the pass. Without the reset, the next three draws would use
    // up those two and start another pass, which could repeat a number.
    choose.CirclePick();
    choose.ResetPickedData(); // a new full pass
    std::multiset<int> drawn;
    for (int i = 0; i < 3; ++i) drawn.insert(choose.CirclePick());
    EXPECT_EQ(drawn, (std::multiset<int>{0, 1, 2}));

    // An empty range and a reversed one both answer -1 and don't raise.
    choose.SetData(3, 3);
    EXPECT_EQ(choose.CirclePick(), -1);
    choose.SetData(5, 2);
    EXPECT_EQ(choose.CirclePick(), -1);

    // Equal entries count separately, so 7 comes up twice in a pass. A plain set would hide that,
    // hence the multiset.
    NumberChoose::SetShareRange(ExList<int>{7, 7, 9});
    std::multiset<int> shared;
    for (int i = 0; i < 3; ++i) shared.insert(NumberChoose::SharePick());
    EXPECT_EQ(shared, (std::multiset<int>{7, 7, 9}));
}

TEST_F(RandomToolTest, RandomChoosePasses) {
    RandomChoose<std::string> choose(ExList<std::string>{"a", "b"});
    std::multiset<std::string> drawn{choose.CirclePick(), choose.CirclePick()};
    EXPECT_EQ(drawn, (std::multiset<std::string>{"a", "b"}));
    const std::string once = choose.PickOnce(); // refills, picks without removing
    EXPECT_TRUE(once == "a" || once == "b");

    RandomChoose<std::string> empty(ExList<std::string>{});
    // With no elements, CirclePick falls back to an empty string, but PickOnce raises.
    EXPECT_EQ(empty.CirclePick(), "");
    EXPECT_THROW(empty.PickOnce(), TvGameException);
}

} // namespace
} // namespace Lorq
