/*
 * Keeps the full pool in one list and the current pass in another; a draw removes a random entry
 * from the pass, and an empty pass is refilled from the pool.
 */
#include "framework/util/NumberChoose.h"

#include "framework/util/RandomTool.h"

namespace Lorq {

NumberChoose& NumberChoose::instance() {
    static NumberChoose shared;
    return shared;
}

void NumberChoose::SetData(int pStart, int pEnd) {
    mOriginData.Clear();
    for (int i = pStart; i < pEnd; ++i) mOriginData.Add(i);
    ResetPickedData();
}

void NumberChoose::SetData(std::span<const int> pNumbers) {
    mOriginData.Clear();
    for (int n : pNumbers) mOriginData.Add(n);
    ResetPickedData();
}

int NumberChoose::CirclePick() {
    if (mPickedData.Empty()) ResetPickedData();
    // Still empty after the refill means the pool itself is empty, and Range(0, 0) would yield
    // index 0 of an empty list.
    if (mPickedData.Empty()) return -1;
    const int index = RandomTool::Range(0, mPickedData.Count());
    const int number = mPickedData[index];
    mPickedData.RemoveAt(index);
    return number;
}

void NumberChoose::ResetPickedData() {
    mPickedData.Clear();
    mPickedData.AddRange(mOriginData);
}

} // namespace Lorq
