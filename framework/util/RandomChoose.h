#pragma once
#include "framework/base/ExList.h"
#include "framework/base/TLogger.h"
#include "framework/util/RandomTool.h"

namespace Lorq {

// Draws elements of a list without repetition, a new pass starting by itself.
template <class T>
class RandomChoose {
public:
    explicit RandomChoose(const ExList<T>& pOrigin) : mOriginData(pOrigin) { ResetPickedData(); }

    // An element not drawn yet in this pass, removed from the pass; T{} when the source is empty.
    T CirclePick() {
        if (mPickedData.Empty()) ResetPickedData();
        if (mPickedData.Empty()) return T{};
        const int index = RandomTool::Range(0, mPickedData.Count());
        T item = mPickedData[index];
        mPickedData.RemoveAt(index);
        return item;
    }
    // An element still in the pass, left in it. Raises when the source is empty.
    T PickOnce() {
        if (mPickedData.Empty()) ResetPickedData();
        if (mPickedData.Empty()) TLogger::ToEx("RandomChoose.PickOnce: the list is empty, there is nothing to pick.");
        return mPickedData[RandomTool::Range(0, mPickedData.Count())];
    }
    void ResetPickedData() {
        mPickedData.Clear();
        mPickedData.AddRange(mOriginData);
    }

private:
    ExList<T> mOriginData;
    ExList<T> mPickedData;
};

} // namespace Lorq
