#pragma once
#include "framework/ads/AdInst.h"

namespace Lorq {

// One rewarded ad unit of the mediation SDK; the id is the SDK's ad unit id.
class MaxRewardInst : public AdInst {
public:
    void Load() override;
    // Shows only when the SDK says the unit is ready. A unit that stopped being ready since it was
    // chosen gets no SDK call and so no callback: its show ends at once as failed to play.
    void Show() override;
    bool HasAd() override;
};

} // namespace Lorq
