/*
 * Load and Show answer inside the call itself, and stay silent without a runtime.
 */
#include "framework/ads/DummyRewardInst.h"

#include "framework/ads/AdRuntimeBase.h"

namespace Lorq {

void DummyRewardInst::Load() {
    if (auto owner = runtime()) owner->OnAdLoadFailed(id);
}

void DummyRewardInst::Show() {
    if (auto owner = runtime()) owner->OnAdFailedToPlay();
}

} // namespace Lorq
