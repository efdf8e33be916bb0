/*
 * Attaches the shown-ad listener and then starts the event reporter; the ad and purchase hooks
 * themselves have empty bodies.
 */
#include "game/GameSys.h"

#include "framework/ads/AdManager.h"
#include "framework/app/TovlinApp.h"
#include "game/EventReporter.h"

namespace ZK::Fruit::Vimble {

void GameSys::Init() {
    Lorq::TovlinApp::Ad()->adSuccessShown.Add(&GameSys::OnAdSuccessShown);
    EventReporter::InitReporter();
}

void GameSys::OnAdSuccessShown(const Lorq::AdImpressionData* /*pData*/) {}

void GameSys::TrackPurchase(const std::string& /*pProduct*/) {}

} // namespace ZK::Fruit::Vimble
