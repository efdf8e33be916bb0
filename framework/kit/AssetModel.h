#pragma once
#include <cstdint>
#include <string>

#include "framework/events/TvGameAction.h"
#include "framework/kit/AssetData.h"

namespace Lorq::Kit {

// Base of a player's currencies (coin, token, ticket). A game derives its saved asset data from
// it and decides in RefreshAsset how to save or redraw.
class AssetModel {
public:
    virtual ~AssetModel() = default;

    AssetData coin;
    AssetData token;
    AssetData ticket;

    // (type, old total, new total) after every accepted change.
    TvGameAction<PlayerAssetType, std::int64_t, std::int64_t> assetUpdate;

    virtual void OnNewDay();
    virtual void RefreshAsset() = 0;

    bool Add(PlayerAssetType pType, std::int64_t pAmount, bool pRefresh);

    std::int64_t GetAsset(PlayerAssetType pType) const;
    std::int64_t GetAssetObtain(PlayerAssetType pType) const;
    std::int64_t GetAssetAdd(PlayerAssetType pType) const;
    std::int64_t GetCoin() const { return coin.all; }
    std::int64_t GetToken() const { return token.all; }
    std::int64_t GetTicket() const { return ticket.all; }

    std::string GetStr(PlayerAssetType pType) const;
    std::string GetCoinStr() const { return GetStr(PlayerAssetType::Coin); }
    std::string GetTokenStr() const { return FormatToken(token.all); }
    std::string GetTicketStr() const { return GetStr(PlayerAssetType::Ticket); }

    // With group separators, no decimals ("12,345").
    static std::string FormatCoin(std::int64_t pCount);
    // Hundredths shown with two decimals (12345 → "123.45").
    static std::string FormatToken(std::int64_t pCount);

protected:
    AssetModel() = default;
    AssetModel(const AssetModel&) = default;
    AssetModel& operator=(const AssetModel&) = default;

private:
    AssetData* Find(PlayerAssetType pType);
    const AssetData* Find(PlayerAssetType pType) const { return const_cast<AssetModel*>(this)->Find(pType); }
};
ENG_JSON_FIELDS(AssetModel, coin, token, ticket)

} // namespace Lorq::Kit
