#pragma once
#include <string>

#include "framework/base/ExList.h"
#include "framework/ui/BUController.h"

namespace ZK::Fruit::Vimble {

// The leaderboard: ten generated players above the player's best score and the fixed rank
// "1000+". Nothing is fetched; the board of one window instance is drawn once, at its creation,
// around a base score kept in the player's counters.
class RankController : public Lorq::BUController {
public:
    static constexpr int kRows = 10;
    static constexpr int kMedalRows = 3;
    static constexpr int kBaseMin = 13520;
    static constexpr int kBaseMax = 15640;  // excluded
    // A player's score may lie this far above the base per login day.
    static constexpr int kDaySpread = 126;
    static constexpr int kIconCount = 20;
    static constexpr const char* kMyRank = "1000+";

    RankController() { SetLayer(Lorq::UViewLayer::Top); }

    std::string uiName() const override { return "rank"; }
    std::string prefabName() const override { return "RankView"; }

    void OnUIInit() override;
    void OnUIWillShow() override;

    void GenRankData();
    void UpdateRank();
    void UpdateMyCoinLabel();
    void CloseClick();

    // The name table, filled on first use: 245 entries in a fixed order.
    static const Lorq::ExList<std::string>& sAllNames();

    Lorq::ExList<std::string> mNames;
    Lorq::ExList<int> mScore;
};

} // namespace ZK::Fruit::Vimble
