#pragma once
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "framework/base/ExList.h"
#include "framework/base/TLogger.h"
#include "framework/util/RandomTool.h"

namespace Lorq {

// List and array chores.
class ArrayUtil {
public:
    static int SumList(const ExList<int>& pList);
    static int SumArr(std::span<const int> pArr);
    // pCount entries of 100 / pCount each; pCount must be positive.
    static ExList<int> GetAvgList(int pCount);
    // The index of the first entry ≥ pCount, or 0 when there is none.
    static int GetRange(int pCount, const ExList<int>& pList);

    // Every entry becomes T{}.
    template <class T>
    static void ResetList(ExList<T>& pList) {
        for (T& item : pList) item = T{};
    }
    // Copies pFrom's elements into the start of pTo, which must be at least as long.
    template <class T>
    static void Copy(std::span<const T> pFrom, std::span<T> pTo) {
        if (pTo.size() < pFrom.size())
            TLogger::ToEx("ArrayUtil.Copy: " + std::to_string(pFrom.size()) + " elements do not fit in an array of " +
                          std::to_string(pTo.size()) + ".");
        std::copy(pFrom.begin(), pFrom.end(), pTo.begin());
    }
    template <class T>
    static void Copy(const std::vector<T>& pFrom, std::vector<T>& pTo) {
        Copy(std::span<const T>(pFrom), std::span<T>(pTo));
    }
    // pTo is emptied, then gets every element of pFrom.
    template <class T>
    static void Copy(const ExList<T>& pFrom, ExList<T>& pTo) {
        if (&pFrom == &pTo) return;
        pTo.Clear();
        pTo.AddRange(pFrom);
    }
    template <class T>
    static T RandomOne(const ExList<T>& pList) {
        if (pList.Empty()) TLogger::ToEx("ArrayUtil.RandomOne: the list is empty, there is nothing to pick.");
        return pList[RandomTool::Range(0, pList.Count())];
    }
};

} // namespace Lorq
