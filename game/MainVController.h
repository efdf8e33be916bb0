#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "framework/ui/BUController.h"

namespace ZK::Fruit::Vimble {

// The play field's frame: the score, the menu, rank and bomb buttons, the hand hint over the bomb
// button and the game-over banner. Stays open while the game runs.
//
// Commands: 1 redraw the score, 2 the round is over (banner, then GameOver), 3 show the hand hint.
class MainVController : public Lorq::BUController {
public:
    static constexpr int kCmdScore = 1;
    static constexpr int kCmdGameOver = 2;
    static constexpr int kCmdHand = 3;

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

private:
    void ShowScore();
    void PlayGameOverBanner();

    Eng::Handle<Eng::GameObject> mHand;
    Eng::Handle<Eng::GameObject> mGameOver;
    Eng::Handle<Eng::GameObject> mScoreLabel;
    int mShownScore = -1;
};

} // namespace ZK::Fruit::Vimble
