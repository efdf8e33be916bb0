/*
 * Pins down the edge cases of the array helpers: empty sums, truncated averages, values outside
 * the ranges, and copies between lists of different length.
 */
#include "framework/util/ArrayUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lorq {
namespace {

TEST(ArrayUtilTest, SumsAveragesAndRanges) {
    EXPECT_EQ(ArrayUtil::SumList({1, 2, 3}), 6);
    EXPECT_EQ(ArrayUtil::SumList({}), 0);
    const int arr[] = {4, -1};
    EXPECT_EQ(ArrayUtil::SumArr(arr), 3);

    // The parts share 100 by integer division, so three parts get 33 each and the remainder of 1
    // is dropped.
    EXPECT_EQ(ArrayUtil::GetAvgList(3), (ExList<int>{33, 33, 33}));
    EXPECT_EQ(ArrayUtil::GetAvgList(1), (ExList<int>{100}));
    // An average over no parts is misuse instead of a division by zero.
    EXPECT_THROW(ArrayUtil::GetAvgList(0), TvGameException);
    EXPECT_THROW(ArrayUtil::GetAvgList(-2), TvGameException);

    struct Case {
        int value;
        int index;
    };
    const ExList<int> steps{10, 20, 30};
    // The result is the first index whose step is not below the value: 10 gives 0, 11 gives 1. A
    // value above the last step, such as 31, also gives 0.
    for (Case c : {Case{5, 0}, Case{10, 0}, Case{11, 1}, Case{30, 2}, Case{31, 0}})
        EXPECT_EQ(ArrayUtil::GetRange(c.value, steps), c.index) << c.value;
}

TEST(ArrayUtilTest, ResetAndCopy) {
    ExList<std::string> names{"a", "b"};
    ArrayUtil::ResetList(names);
    EXPECT_EQ(names, (ExList<std::string>{"", ""}));

    // An ExList target takes on the length of its source and shrinks from three to two.
    ExList<int> to{9, 9, 9};
    ArrayUtil::Copy(ExList<int>{1, 2}, to);
    EXPECT_EQ(to, (ExList<int>{1, 2}));
    ArrayUtil::Copy(to, to);
    EXPECT_EQ(to, (ExList<int>{1, 2}));

    // A vector target keeps its length, so the last 0 stays. One that is too short is refused
    // before anything is written.
    std::vector<int> target{0, 0, 0};
    ArrayUtil::Copy(std::vector<int>{5, 6}, target);
    EXPECT_EQ(target, (std::vector<int>{5, 6, 0}));
    std::vector<int> tiny{0};
    EXPECT_THROW(ArrayUtil::Copy(std::vector<int>{5, 6}, tiny), TvGameException);
    EXPECT_EQ(tiny, (std::vector<int>{0}));
}

} // namespace
} // namespace Lorq
