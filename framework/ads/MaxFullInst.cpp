/*
 * Forwards loading, showing and ready checks for one unit id to the simulator. Results of a load
 * or a started show return through the handlers MaxRuntime subscribes, not from these calls.
 */
#include "framework/ads/MaxFullInst.h"

#include "engine/ads/AdSimulator.h"
#include "framework/ads/AdRuntimeBase.h"
#include "framework/base/TLogger.h"

namespace Lorq {

void MaxFullInst::Load() { Eng::AdSimulator::LoadInterstitial(id); }

void MaxFullInst::Show() {
    if (Eng::AdSimulator::IsInterstitialReady(id)) {
        Eng::AdSimulator::ShowInterstitial(id);
        return;
    }
    TLogger::Ad("interstitial unit " + id + " is no longer ready; the show ends as failed to play");
    if (auto owner = runtime()) owner->OnAdFailedToPlay();
}

bool MaxFullInst::HasAd() { return Eng::AdSimulator::IsInterstitialReady(id); }

} // namespace Lorq
