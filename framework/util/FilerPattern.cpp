/*
 * Splits a '|' separated list into suffixes and tests whether a text ends with one of them,
 * case-sensitively.
 */
#include "framework/util/FilerPattern.h"

namespace Lorq {

FilerPattern::FilerPattern(std::string_view pPattern) {
    size_t start = 0;
    while (start <= pPattern.size()) {
        size_t bar = pPattern.find('|', start);
        if (bar == std::string_view::npos) bar = pPattern.size();
        // Empty pieces are dropped, as in ".a||.b"; an empty suffix would match every text.
        if (bar > start) mAllPattern.emplace_back(pPattern.substr(start, bar - start));
        start = bar + 1;
    }
    mCount = static_cast<int>(mAllPattern.size());
}

bool FilerPattern::Contains(std::string_view pText) const {
    for (const std::string& suffix : mAllPattern)
        if (pText.ends_with(suffix)) return true;
    return false;
}

} // namespace Lorq
