#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace Lorq {

// Points on an arc between two positions (flight paths of rewards and effects).
class LineDrawer {
public:
    // pCount points from one step past pStart to pEnd. pHorizontalOffset in [-1, 1] slides the
    // arc's centre towards the start (> 0) or the end (< 0); pVerticalRate bends it sideways by
    // that share of the centre's distance from the start-end line. Raises for a negative count.
    static std::vector<Eng::Vector3> GetCurve(Eng::Vector3 pStart, Eng::Vector3 pEnd, int pCount, float pHorizontalOffset,
                                              float pVerticalRate);
};

} // namespace Lorq
