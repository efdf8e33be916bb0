#pragma once
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/ExList.h"
#include "framework/base/TLogger.h"

namespace Lorq {

// Random choices over one seedable source (deterministic for a given seed). Main thread only.
class RandomTool {
public:
    static void Seed(std::uint32_t pSeed);
    static std::mt19937& Source();

    // [pMin, pMax); Range(a, a) is a. With pMin > pMax the bounds swap roles: (pMax, pMin].
    static int Range(int pMin, int pMax);
    // [pMin, pMax], either order.
    static float Range(float pMin, float pMax);

    // Index chosen with probability weight / sum; 0 when every weight is 0. Raises on no weights.
    static int RandomWeight(std::span<const int> pWeight);
    static int RandomWeight(const ExList<int>& pWeight) { return RandomWeight(std::span<const int>(pWeight.Items())); }
    static bool HalfWeight();
    // True with probability pLeft / pRight.
    static bool RateWeight(int pLeft, int pRight);
    // 36 lower-case characters, hyphenated, version 4.
    static std::string RandomGUID();
    // A weighted choice of an id; the weights and ids lists must have the same, non-zero length.
    static int RandomToId(const ExList<int>& pWeight, const ExList<int>& pIds);
    static void RandomList(ExList<int>& pList);

    template <class T>
    static T PickOneInList(const ExList<T>& pList) {
        return PickOneInList(pList.Items());
    }
    template <class T>
    static T PickOneInList(const std::vector<T>& pList) {
        if (pList.empty()) TLogger::ToEx("PickOneInList: the list is empty, there is nothing to pick.");
        return pList[static_cast<size_t>(Range(0, static_cast<int>(pList.size())))];
    }

    static inline int sHalfWeight[2] = {50, 50};
    static inline int sTempWeight[2] = {50, 50};
};

} // namespace Lorq
