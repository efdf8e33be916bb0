#pragma once
#include "framework/kit/AssetModel.h"

namespace ZK::Fruit::Vimble {

// The player's coins, tokens and tickets. The coin total is the player's best score.
class PersistAssetData : public Lorq::Kit::AssetModel {
public:
    void OnNewDay() override { AssetModel::OnNewDay(); }
    void OnNewPlayer() {}
    // Tells the screens that a currency changed (game event kRefreshCurrency).
    void RefreshAsset() override;
    // Refuses a change that would make the total negative; saves on success.
    bool AddToken(int pCount, bool pRefresh);
    bool AddCoin(int pCount, bool pRefresh);
    // Sets the coin total, without an event and without marking the save.
    bool SetCoin(int pCount, bool pRefresh);
    bool IsTicketFull() const { return false; }
};
ENG_JSON_FIELDS_DERIVED(PersistAssetData, Lorq::Kit::AssetModel)

} // namespace ZK::Fruit::Vimble
