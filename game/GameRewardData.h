#pragma once
#include <string>
#include <vector>

namespace ZK::Fruit::Vimble {

// A reward: its kind (GConst::kTokenId … kStarId) and amount.
struct GameRewardData {
    int id = 0;
    int amount = 0;

    // Coins with group separators, tokens as "$" and two decimals, anything else as a number.
    static std::string GetAmountDes(const GameRewardData& pData);
    // Stars and coins reach the player (amount × multiplier, truncated); other kinds are ignored.
    static void AddToPlayer(const std::vector<GameRewardData>& pList, float pMulti);
    static void AddToPlayer(const GameRewardData& pData, float pMulti);
};

} // namespace ZK::Fruit::Vimble
