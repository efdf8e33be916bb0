/*
 * Imitates an ad without a network: the load succeeds after a timer, the show within the call.
 */
#include "framework/ads/FavourFullInst.h"

#include "framework/ads/AdRuntimeBase.h"
#include "framework/app/TovlinApp.h"
#include "framework/scheduling/TimerManager.h"

namespace Lorq {

void FavourFullInst::Load() {
    // Held weakly, so a timer that outlives the instance or its runtime reports nothing.
    std::weak_ptr<AdInst> weak = weak_from_this();
    TovlinApp::Timer()->WaitGameSecond(2, [weak] {
        auto inst = weak.lock();
        if (auto owner = inst ? inst->runtime() : nullptr) owner->OnAdLoadSuccess(inst->id);
    });
}

void FavourFullInst::Show() {
    if (auto owner = runtime()) {
        owner->OnAdReceivedReward();
        owner->OnAdClosed();
    }
}

} // namespace Lorq
