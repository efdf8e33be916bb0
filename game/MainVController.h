#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "framework/ui/BUController.h"

namespace ZK::Fruit::Vimble {

// The play field's frame: the score with the best score under it and the next fruit beside it,
// the menu, rank and bomb buttons (the bomb with the bombs left), the hand hint over the bomb
// button, the game-over banner and the points of each merge rising from it. Stays open while the
// game runs.
//
// Commands: 1 redraw the score, 2 the round is over (banner, then GameOver), 3 show the hand hint,
// 4 redraw the next fruit, 5 redraw the bombs left, 6 a round starts (the hint goes, all redrawn).
class MainVController : public Lorq::BUController {
public:
    static constexpr int kCmdScore = 1;
    static constexpr int kCmdGameOver = 2;
    static constexpr int kCmdHand = 3;
    static constexpr int kCmdNextFruit = 4;
    static constexpr int kCmdBombsLeft = 5;
    static constexpr int kCmdRoundStart = 6;

    // The rising "+N": how far and how long, and how many may be up at once (the oldest is
    // taken again beyond that).
    static constexpr float kPointsRise = 90;
    static constexpr float kPointsSeconds = 0.9f;
    static constexpr int kMaxPoints = 8;
    static constexpr const char* kNextFruitSprite = "next-fruit-"; // + the template number

    std::string uiName() const override { return "mainv"; }
    std::string prefabName() const override { return "MainVView"; }

    void OnUIInit() override;
    void OnUIWillShow() override;
    void OnCommand(int pCmd) override;

    // Keeps the best score and brings back the start and rank windows.
    void GameOver();
    void MenuClick();
    void BoomClick();
    void HandleBoomHand(bool pShow);
    void RankClick();
    // "+pPoints" rising and fading from world point pAt (the merge's midpoint).
    void ShowMergePoints(Eng::Vector3 pAt, int pPoints);

    // The labels of the "+N" now rising (for tests and bots).
    int risingPoints() const;

private:
    void ShowScore();
    void ShowBest();
    void ShowNextFruit();
    void ShowBombsLeft();
    void PlayGameOverBanner();
    Eng::GameObject* TakePointsLabel();

    Eng::Handle<Eng::GameObject> mHand;
    Eng::Handle<Eng::GameObject> mGameOver;
    Eng::Handle<Eng::GameObject> mScoreLabel;
    Eng::Handle<Eng::GameObject> mBestLabel;
    Eng::Handle<Eng::GameObject> mNextFruit;
    Eng::Handle<Eng::GameObject> mBoomCount;
    Eng::Handle<Eng::GameObject> mPointsTemplate;
    std::vector<Eng::Handle<Eng::GameObject>> mPoints;
    int mNextPoints = 0; // the label taken again once all are up
    int mShownScore = -1;
    long long mShownBest = -1;
    int mShownNext = -1;
    int mShownBombs = -1;
};

} // namespace ZK::Fruit::Vimble
