/*
 * Drives the main window: the score label, the bomb button with its hand hint, and the end of a
 * round. Other code reaches it through commands, which OnCommand turns into a redraw, the hint or
 * the game-over banner. When the banner's sequence finishes, GameOver stores a new best score and
 * opens the start and rank windows. Scene objects are held as handles and checked at each use, so
 * a layout without one of them just skips that part.
 */
#include "game/MainVController.h"

#include "engine/tween/Tweens.h"
#include "framework/app/TovlinApp.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/listener/UClickListener.h"
#include "framework/ui/widget/UText.h"
#include "game/BoomController.h"
#include "game/FightModel.h"
#include "game/GamePlayer.h"
#include "game/MenuController.h"
#include "game/RankController.h"
#include "game/StartController.h"

namespace ZK::Fruit::Vimble {

namespace {
Eng::Handle<Eng::GameObject> HandleOf(Eng::GameObject* pGo) { return pGo ? Eng::Handle<Eng::GameObject>(pGo->shared()) : nullptr; }
} // namespace

void MainVController::OnUIInit() {
    auto bind = [this](const char* pName, void (MainVController::*pClick)()) {
        // A button missing from the layout is skipped, and the others still get their handlers.
        if (Eng::GameObject* go = GetComp<Eng::GameObject>(pName)) Lorq::UClickListener::Get(go)->onSingleClick.Add(this, pClick);
    };
    bind("rankBtn", &MainVController::RankClick);
    bind("menuBtn", &MainVController::MenuClick);
    bind("boomBtn", &MainVController::BoomClick);
    mHand = HandleOf(GetComp<Eng::GameObject>("uiHand"));
    mGameOver = HandleOf(GetComp<Eng::GameObject>("gameOver"));
    mScoreLabel = HandleOf(GetComp<Eng::GameObject>("scoreLabel"));

    // The bomb button breathes forever, drawing the eye to the skill.
    if (Eng::GameObject* boom = GetComp<Eng::GameObject>("boomBtn"))
        Eng::Tweens::Scale(boom->transform(), Eng::Vector3(1.2f, 1.2f, 1), 1).SetLoops(-1, Eng::LoopType::Yoyo);
    if (Eng::GameObject* over = mGameOver.Get()) over->SetActive(false);
    ShowScore();
}

void MainVController::OnUIWillShow() {
    BUController::OnUIWillShow();
    // The hint starts hidden at every showing and appears only on kCmdHand.
    HandleBoomHand(false);
}

void MainVController::HandleBoomHand(bool pShow) {
    if (Eng::GameObject* hand = mHand.Get()) hand->SetActive(pShow);
}

void MainVController::OnCommand(int pCmd) {
    BUController::OnCommand(pCmd);
    switch (pCmd) {
        case kCmdScore: ShowScore(); break;
        case kCmdGameOver: PlayGameOverBanner(); break;
        case kCmdHand: HandleBoomHand(true); break;
        default: break;
    }
}

void MainVController::ShowScore() {
    Eng::GameObject* go = mScoreLabel.Get();
    Lorq::UText* label = go ? go->GetComponent<Lorq::UText>() : nullptr;
    if (!label) return;
    // The label re-lays its glyphs on every change; a score that did not move is left alone.
    if (FightModel::levelScore == mShownScore) return;
    // Recorded only once a label is known to exist, so a score that could not be drawn is not
    // taken for shown.
    mShownScore = FightModel::levelScore;
    label->SetText(std::to_string(FightModel::levelScore));
}

void MainVController::PlayGameOverBanner() {
    Eng::GameObject* over = mGameOver.Get();
    if (!over) {
        // Without a banner there is no sequence to wait for, so the round is closed at once.
        GameOver();
        return;
    }
    over->SetActive(true);
    Eng::Transform* t = over->transform();
    // Stops a banner sequence still running, so a repeated command restarts it instead of running
    // two that would each call GameOver. SetTarget below is what lets this call find the sequence.
    Eng::Tweens::Kill(t);
    t->SetLocalScale(Eng::Vector3(0.6f, 0.6f, 1));
    // Grows from 0.6 to 1.4, settles at 1.0 and holds: 1.0 + 0.8 + 1.0 = 2.8 s before GameOver
    // runs.
    Eng::Tweens::NewSequence()
        .Append(Eng::Tweens::Scale(t, 1.4f, 1.0f))
        .Append(Eng::Tweens::Scale(t, 1.0f, 0.8f))
        .AppendInterval(1.0f)
        .SetTarget(t)
        .OnComplete([this] { GameOver(); });
}

void MainVController::GameOver() {
    // The player must be loaded by now, as asset is used without a null check; EnterGame loads it
    // before opening this window.
    PersistAssetData* asset = GamePlayer::Asset();
    // The coin amount serves as the best score. With a best of 120, a round of 150 stores and
    // saves 150, a round of 120 sets the same value without a save, and 90 leaves it alone.
    if (FightModel::levelScore >= asset->GetCoin()) {
        const bool changed = FightModel::levelScore != asset->GetCoin();
        asset->SetCoin(FightModel::levelScore, false);
        // A new best is kept even when the player quits before the next round counts it.
        if (changed) GamePlayer::SaveAll();
    }
    if (Eng::GameObject* over = mGameOver.Get()) over->SetActive(false);
    Lorq::UIManager* ui = Lorq::TovlinApp::UI();
    ui->Open<StartController>();
    ui->Open<RankController>();
}

void MainVController::MenuClick() { Lorq::TovlinApp::UI()->Open<MenuController>(); }

void MainVController::BoomClick() {
    // Opening the bomb window answers the hint, so the hand goes away first.
    HandleBoomHand(false);
    Lorq::TovlinApp::UI()->Open<BoomController>();
}

void MainVController::RankClick() { Lorq::TovlinApp::UI()->Open<RankController>(); }

} // namespace ZK::Fruit::Vimble
