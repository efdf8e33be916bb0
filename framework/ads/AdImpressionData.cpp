/*
 * Provides the process-wide impression record, created on first use and reset by assigning
 * defaults.
 */
#include "framework/ads/AdImpressionData.h"

namespace Lorq {

AdImpressionData& AdImpressionData::instance() {
    static AdImpressionData sInstance;
    return sInstance;
}

void AdImpressionData::Reset() { *this = AdImpressionData(); }

} // namespace Lorq
