#pragma once
#include <string>

namespace Lorq {
class AdImpressionData;
}

namespace ZK::Fruit::Vimble {

// The game's system hooks: ad impressions and purchases (both ignored by this game).
class GameSys {
public:
    // Listens for successfully shown ads, then opens the game's reporting.
    static void Init();
    static void OnAdSuccessShown(const Lorq::AdImpressionData* pData);
    static void TrackPurchase(const std::string& pProduct);
};

} // namespace ZK::Fruit::Vimble
