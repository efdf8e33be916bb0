/*
 * Passes its unit id to the simulator's rewarded-ad calls. Load returns without a result: success
 * or failure reaches the runtime through MaxRuntime's subscribed handlers, which match it by id.
 */
#include "framework/ads/MaxRewardInst.h"

#include "engine/ads/AdSimulator.h"
#include "framework/ads/AdRuntimeBase.h"
#include "framework/base/TLogger.h"

namespace Lorq {

void MaxRewardInst::Load() { Eng::AdSimulator::LoadRewardedAd(id); }

void MaxRewardInst::Show() {
    if (Eng::AdSimulator::IsRewardedAdReady(id)) {
        Eng::AdSimulator::ShowRewardedAd(id);
        return;
    }
    TLogger::Ad("rewarded unit " + id + " is no longer ready; the show ends as failed to play");
    if (auto owner = runtime()) owner->OnAdFailedToPlay();
}

bool MaxRewardInst::HasAd() { return Eng::AdSimulator::IsRewardedAdReady(id); }

} // namespace Lorq
