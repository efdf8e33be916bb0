#include "game/GameSys.h"

#include "game/EventReporter.h"

namespace ZK::Fruit::Vimble {

void GameSys::Init() { EventReporter::InitReporter(); }

void GameSys::OnAdSuccessShown(const Lorq::AdImpressionData& /*pData*/) {}

void GameSys::TrackPurchase(const std::string& /*pProduct*/) {}

} // namespace ZK::Fruit::Vimble
