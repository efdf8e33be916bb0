#pragma once
#include <string>

#include "framework/ads/AdType.h"

namespace Lorq {

class AdImpressionData;

// Values shared by all ad code.
class AdAssistData {
public:
    // What a fully watched fallback video reports (Shown | Closed | Impression).
    static inline AdShowResult standard = AdShowResult::Shown | AdShowResult::Closed | AdShowResult::Impression;

    // Parameter strings ("key|rewarded ids|interstitial ids") of the placeholder and test runtimes:
    // one instance of each type, ids without meaning.
    static constexpr const char* kDummyAppKey = "velqor_dummy_key|velqor_dummy_reward|velqor_dummy_full";
    static constexpr const char* kFavourAppKey = "velqor_favour_key|velqor_favour_reward|velqor_favour_full";

    // The impression record passed with every adSuccessShown: none.
    static const AdImpressionData* impressData() { return nullptr; }

    // When set before a runtime parses its parameters, the runtime adds one fallback rewarded
    // video instance that plays from this list address.
    static inline std::string customAdUrl;

    // Back to a new process's values.
    static void Reset();
};

} // namespace Lorq
