/*
 * Turns rewards into display text and pays them into the loaded save, choosing the route by id.
 * Stars go to the counters and coins to the assets; nothing is added while no player is loaded.
 */
#include "game/GameRewardData.h"

#include "framework/util/NumberFormater.h"
#include "game/GConst.h"
#include "game/GamePlayer.h"

namespace ZK::Fruit::Vimble {

std::string GameRewardData::GetAmountDes(const GameRewardData& pData) {
    if (pData.id == GConst::kCoinId) return Lorq::NumberFormater::ToMoneyInt(pData.amount);
    if (pData.id == GConst::kTokenId) return "$" + Lorq::NumberFormater::ToPoint2(static_cast<float>(pData.amount));
    return std::to_string(pData.amount);
}

void GameRewardData::AddToPlayer(const std::vector<GameRewardData>& pList, float pMulti) {
    for (const GameRewardData& d : pList) AddToPlayer(d, pMulti);
}

void GameRewardData::AddToPlayer(const GameRewardData& pData, float pMulti) {
    // Truncation happens per reward, not on the list's total: two rewards of 5 at 1.5 pay 7 + 7 =
    // 14, not 15.
    const int amount = static_cast<int>(static_cast<float>(pData.amount) * pMulti);
    if (pData.id == GConst::kStarId) {
        if (PersistGameData* game = GamePlayer::Game()) game->SaveIdWithCount(GConst::kStarId, amount);
    } else if (pData.id == GConst::kCoinId) {
        if (PersistAssetData* asset = GamePlayer::Asset()) asset->AddCoin(amount, true);
    }
}

} // namespace ZK::Fruit::Vimble
