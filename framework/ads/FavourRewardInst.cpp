/*
 * Feeds the runtime the notices of a successful rewarded ad: a delayed load, then an immediate
 * reward and close.
 */
#include "framework/ads/FavourRewardInst.h"

#include "framework/ads/AdRuntimeBase.h"
#include "framework/app/TovlinApp.h"
#include "framework/scheduling/TimerManager.h"

namespace Lorq {

void FavourRewardInst::Load() {
    // The weak reference lets the instance go before the timer fires.
    std::weak_ptr<AdInst> weak = weak_from_this();
    TovlinApp::Timer()->WaitGameSecond(2, [weak] {
        auto inst = weak.lock();
        if (auto owner = inst ? inst->runtime() : nullptr) owner->OnAdLoadSuccess(inst->id);
    });
}

void FavourRewardInst::Show() {
    if (auto owner = runtime()) {
        owner->OnAdReceivedReward();
        owner->OnAdClosed();
    }
}

} // namespace Lorq
