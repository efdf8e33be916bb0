#pragma once
#include <span>

#include "framework/base/ExList.h"

namespace Lorq {

// Draws numbers without repetition: each number of the pool once per pass, in random order; a new
// pass starts by itself. One shared instance serves the Share* forms. Main thread only.
class NumberChoose {
public:
    // The pool becomes pStart … pEnd − 1 (empty when pStart ≥ pEnd), and a new pass starts.
    void SetData(int pStart, int pEnd);
    void SetData(std::span<const int> pNumbers);
    // A number not drawn yet in this pass; −1 when the pool is empty.
    int CirclePick();
    void ResetPickedData();

    static NumberChoose& instance();
    static void SetShareRange(int pStart, int pEnd) { instance().SetData(pStart, pEnd); }
    static void SetShareRange(std::span<const int> pNumbers) { instance().SetData(pNumbers); }
    static void SetShareRange(const ExList<int>& pNumbers) { instance().SetData(std::span<const int>(pNumbers.Items())); }
    static void ShareReset() { instance().ResetPickedData(); }
    static int SharePick() { return instance().CirclePick(); }

private:
    ExList<int> mOriginData;
    ExList<int> mPickedData;
};

} // namespace Lorq
