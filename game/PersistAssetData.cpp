/*
 * Changes the player's currency totals through the base model's Add and has the whole player save
 * marked afterwards.
 */
#include "game/PersistAssetData.h"

#include "framework/app/TovlinApp.h"
#include "framework/base/GEventId.h"
#include "framework/events/EventManager.h"
#include "game/GamePlayer.h"

namespace ZK::Fruit::Vimble {

using Lorq::Kit::PlayerAssetType;

void PersistAssetData::RefreshAsset() { Lorq::TovlinApp::Event()->Dispatch(Lorq::GEventId::kRefreshCurrency); }

bool PersistAssetData::AddToken(int pCount, bool pRefresh) {
    const bool added = Add(PlayerAssetType::Token, pCount, pRefresh);
    if (pRefresh) RefreshAsset();
    GamePlayer::SaveAll();
    return added;
}

bool PersistAssetData::AddCoin(int pCount, bool pRefresh) {
    if (!Add(PlayerAssetType::Coin, pCount, pRefresh)) return false;
    GamePlayer::SaveAll();
    return true;
}

// Overwrites the total instead of adding to it: with 300 coins stored, SetCoin(120) leaves 120.
bool PersistAssetData::SetCoin(int pCount, bool /*pRefresh*/) {
    coin.all = pCount;
    return true;
}

} // namespace ZK::Fruit::Vimble
