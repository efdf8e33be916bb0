/*
 * Applies signed changes to a currency's total and its two daily counters.
 */
#include "framework/kit/AssetData.h"

#include <algorithm>

namespace Lorq::Kit {

void AssetData::OnNewDay() {
    obtain = 0;
    add = 0;
}

bool AssetData::Add(std::int64_t pAmount) {
    std::int64_t total = 0, obtained = 0, added = add;
    if (__builtin_add_overflow(all, pAmount, &total) || total < 0) return false;
    if (__builtin_add_overflow(obtain, pAmount, &obtained)) obtained = pAmount > 0 ? INT64_MAX : 0;
    if (pAmount > 0 && __builtin_add_overflow(add, pAmount, &added)) added = INT64_MAX;
    // With all 10, obtain 3 and add 3, Add(-5) gives all 5, obtain 0, add 3.
    obtain = std::max<std::int64_t>(0, obtained);
    add = added;
    all = total;
    return true;
}

} // namespace Lorq::Kit
