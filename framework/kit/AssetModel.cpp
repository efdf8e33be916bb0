/*
 * Routes changes and queries for coin, token and ticket through one type-to-field lookup, and
 * turns totals into display text. A change goes to the matching AssetData, which can refuse it; an
 * accepted one then reaches RefreshAsset, if asked for, and last the assetUpdate listeners.
 */
#include "framework/kit/AssetModel.h"

#include <fmt/format.h>

#include "framework/util/NumberFormater.h"

namespace Lorq::Kit {

void AssetModel::OnNewDay() {
    coin.OnNewDay();
    token.OnNewDay();
    ticket.OnNewDay();
}

// Null answers None and values outside the enum, so callers check before use; the pointer refers
// to a field of this object.
AssetData* AssetModel::Find(PlayerAssetType pType) {
    switch (pType) {
        case PlayerAssetType::Coin: return &coin;
        case PlayerAssetType::Token: return &token;
        case PlayerAssetType::Ticket: return &ticket;
        default: return nullptr;
    }
}

bool AssetModel::Add(PlayerAssetType pType, std::int64_t pAmount, bool pRefresh) {
    std::int64_t oldTotal = 0, newTotal = 0;
    // A type without a balance skips this block: both totals stay 0, yet the refresh and the
    // notification still run and the result is true.
    if (AssetData* data = Find(pType)) {
        oldTotal = data->all;
        if (!data->Add(pAmount)) return false;
        newTotal = data->all;
    }
    // The balance is already updated here, so RefreshAsset and the listeners see the new total: 50
    // changed by -20 is announced as 50, 30.
    if (pRefresh) RefreshAsset();
    if (assetUpdate) assetUpdate(pType, oldTotal, newTotal);
    return true;
}

std::int64_t AssetModel::GetAsset(PlayerAssetType pType) const {
    const AssetData* data = Find(pType);
    return data ? data->all : 0;
}

std::int64_t AssetModel::GetAssetObtain(PlayerAssetType pType) const {
    const AssetData* data = Find(pType);
    return data ? data->obtain : 0;
}

std::int64_t AssetModel::GetAssetAdd(PlayerAssetType pType) const {
    const AssetData* data = Find(pType);
    return data ? data->add : 0;
}

std::string AssetModel::GetStr(PlayerAssetType pType) const {
    switch (pType) {
        case PlayerAssetType::Coin: return fmt::format("{}.00", coin.all); // whole totals: the decimals are zero
        case PlayerAssetType::Token: return NumberFormater::ToMoneyInt(token.all);
        case PlayerAssetType::Ticket: return NumberFormater::ToMoneyInt(ticket.all);
        default: return "0";
    }
}

std::string AssetModel::FormatCoin(std::int64_t pCount) { return NumberFormater::ToMoneyInt(pCount); }

std::string AssetModel::FormatToken(std::int64_t pCount) { return NumberFormater::ToFixed(static_cast<float>(pCount) * 0.01f, 2); }

} // namespace Lorq::Kit
