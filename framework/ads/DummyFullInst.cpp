/*
 * Both calls answer the runtime before they return; with no runtime, nothing is reported.
 */
#include "framework/ads/DummyFullInst.h"

#include "framework/ads/AdRuntimeBase.h"

namespace Lorq {

void DummyFullInst::Load() {
    if (auto owner = runtime()) owner->OnAdLoadFailed(id);
}

void DummyFullInst::Show() {
    if (auto owner = runtime()) owner->OnAdFailedToPlay();
}

} // namespace Lorq
