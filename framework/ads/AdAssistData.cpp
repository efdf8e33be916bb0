/*
 * Puts the shared ad values back to their initial state and resets the impression record with
 * them.
 */
#include "framework/ads/AdAssistData.h"

#include "framework/ads/AdImpressionData.h"

namespace Lorq {

void AdAssistData::Reset() {
    standard = AdShowResult::Shown | AdShowResult::Closed | AdShowResult::Impression;
    customAdUrl.clear();
    AdImpressionData::instance().Reset();
}

} // namespace Lorq
