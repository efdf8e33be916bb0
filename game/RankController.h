#pragma once
#include <string>
#include <unordered_map>

#include "framework/base/ExList.h"
#include "framework/ui/BUController.h"

namespace Eng {
class GameObject;
}

namespace ZK::Fruit::Vimble {

// The leaderboard: ten generated players above the player's best score and the fixed rank
// "1000+". Nothing is fetched; the board of one window instance is drawn once, at its creation,
// around a base score kept in the player's counters. The rows are a recycling list on the
// board's scroll content, filled from its row template: light and dark by turns, medals on the
// top three.
class RankController : public Lorq::BUController {
public:
    static constexpr int kRows = 10;
    static constexpr int kMedalRows = 3;
    static constexpr int kBaseMin = 13520;
    static constexpr int kBaseMax = 15640; // excluded
    // A player's score may lie this far above the base per login day.
    static constexpr int kDaySpread = 126;
    static constexpr int kIconCount = 20;
    static constexpr const char* kMyRank = "1000+";

    Lorq::UViewLayer layer() const override { return Lorq::UViewLayer::Top; }

    std::string uiName() const override { return "rank"; }
    std::string prefabName() const override { return "RankView"; }

    void OnUIInit() override;
    void OnUIWillShow() override;

    void GenRankData();
    void UpdateRank();
    void UpdateMyCoinLabel();
    void CloseClick();
    // The list's fill: row pIndex of the board into the pooled row pRow.
    void FillRow(Eng::GameObject* pRow, int pIndex);
    // The pooled row that shows board row pIndex, or null.
    Eng::GameObject* ShownRow(int pIndex) const;

    // The name table, filled on first use: 245 entries in a fixed order.
    static const Lorq::ExList<std::string>& sAllNames();

    Lorq::ExList<std::string> mNames;
    Lorq::ExList<int> mScore;
    Lorq::ExList<int> mIcons; // each row's team icon, drawn at every show

private:
    std::unordered_map<Eng::GameObject*, int> mShown; // what each pooled row shows
};

} // namespace ZK::Fruit::Vimble
