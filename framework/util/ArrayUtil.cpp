/*
 * Sums, evenly split percentages and a threshold search over integer lists.
 */
#include "framework/util/ArrayUtil.h"

namespace Lorq {

int ArrayUtil::SumList(const ExList<int>& pList) { return SumArr(std::span<const int>(pList.Items())); }

int ArrayUtil::SumArr(std::span<const int> pArr) {
    int sum = 0;
    for (int v : pArr) sum += v;
    return sum;
}

ExList<int> ArrayUtil::GetAvgList(int pCount) {
    if (pCount <= 0) TLogger::ToEx("ArrayUtil.GetAvgList: the count must be positive, not " + std::to_string(pCount) + ".");
    ExList<int> list(pCount);
    // Integer division drops the remainder: a count of 3 gives 33, 33, 33, which sums to 99, and
    // counts above 100 give zeros.
    for (int i = 0; i < pCount; ++i) list.Add(100 / pCount);
    return list;
}

int ArrayUtil::GetRange(int pCount, const ExList<int>& pList) {
    for (int i = 0; i < pList.Count(); ++i)
        if (pList[i] >= pCount) return i;
    return 0;
}

} // namespace Lorq
