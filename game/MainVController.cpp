/*
 * Draws the round's numbers over the field and runs the end of a round. Commands arrive in
 * OnCommand, and the drawing methods read FightModel and the player's save themselves, so the
 * model must be changed before the command is sent. Each of them remembers what it last drew and
 * skips an unchanged value. The end of a round goes from its command through the banner's tweens
 * to GameOver, which keeps the best score and opens the start and rank windows. Merge points take
 * a separate path, through a pool of labels that are hidden and used again.
 */
#include "game/MainVController.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "framework/app/TovlinApp.h"
#include "framework/ui/IULoadData.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/listener/UClickListener.h"
#include "framework/ui/widget/UImage.h"
#include "framework/ui/widget/UText.h"
#include "framework/util/TransUtil.h"
#include "game/BoomController.h"
#include "game/FightModel.h"
#include "game/GameApp.h"
#include "game/GamePlayer.h"
#include "game/MenuController.h"
#include "game/RankController.h"
#include "game/StartController.h"

namespace ZK::Fruit::Vimble {

namespace {
// An absent object gives an empty handle, so a template without one of these parts leaves only
// that part undrawn.
Eng::Handle<Eng::GameObject> HandleOf(Eng::GameObject* pGo) { return pGo ? Eng::Handle<Eng::GameObject>(pGo->shared()) : nullptr; }

Lorq::UText* TextOf(const Eng::Handle<Eng::GameObject>& pGo) {
    Eng::GameObject* go = pGo.Get();
    return go ? go->GetComponent<Lorq::UText>() : nullptr;
}

// A "+N" label keeps clear of the screen's edges by this much of its centre.
constexpr float kPointsEdge = 60;
constexpr float kPointsPopScale = 0.6f;
constexpr float kPointsPopSeconds = 0.15f;
} // namespace

void MainVController::OnUIInit() {
    auto bind = [this](const char* pName, void (MainVController::*pClick)()) {
        if (Eng::GameObject* go = GetComp<Eng::GameObject>(pName)) Lorq::UClickListener::Get(go)->onSingleClick.Add(this, pClick);
    };
    bind("rankBtn", &MainVController::RankClick);
    bind("menuBtn", &MainVController::MenuClick);
    bind("boomBtn", &MainVController::BoomClick);
    mHand = HandleOf(GetComp<Eng::GameObject>("uiHand"));
    mGameOver = HandleOf(GetComp<Eng::GameObject>("gameOver"));
    mScoreLabel = HandleOf(GetComp<Eng::GameObject>("scoreLabel"));
    mBestLabel = HandleOf(GetComp<Eng::GameObject>("bestLabel"));
    mNextFruit = HandleOf(GetComp<Eng::GameObject>("nextFruit"));
    mBoomCount = HandleOf(GetComp<Eng::GameObject>("boomCount"));
    // The template of the rising points stays hidden; its clones rise.
    mPointsTemplate = HandleOf(GetComp<Eng::GameObject>("mergePoints"));
    if (Eng::GameObject* points = mPointsTemplate.Get()) points->SetActive(false);
    mPoints.reserve(kMaxPoints);

    // The bomb button breathes forever, drawing the eye to the skill.
    if (Eng::GameObject* boom = GetComp<Eng::GameObject>("boomBtn"))
        Eng::Tweens::Scale(boom->transform(), Eng::Vector3(1.2f, 1.2f, 1), 1).SetLoops(-1, Eng::LoopType::Yoyo);
    if (Eng::GameObject* over = mGameOver.Get()) over->SetActive(false);
    // The remembered values start at -1, so these first calls draw even a score of 0.
    ShowScore();
    ShowNextFruit();
    ShowBombsLeft();
}

void MainVController::OnUIWillShow() {
    BUController::OnUIWillShow();
    HandleBoomHand(false);
}

void MainVController::HandleBoomHand(bool pShow) {
    if (Eng::GameObject* hand = mHand.Get()) hand->SetActive(pShow);
}

void MainVController::OnCommand(int pCmd) {
    BUController::OnCommand(pCmd);
    // The numbers must stay equal to GameApp's kCmd constants, some of which have other names: 2
    // is kCmdRoundOver there and kCmdGameOver here.
    switch (pCmd) {
        case kCmdScore: ShowScore(); break;
        case kCmdGameOver: PlayGameOverBanner(); break;
        case kCmdHand: HandleBoomHand(true); break;
        case kCmdNextFruit: ShowNextFruit(); break;
        case kCmdBombsLeft: ShowBombsLeft(); break;
        case kCmdRoundStart:
            HandleBoomHand(false);
            ShowScore();
            ShowNextFruit();
            ShowBombsLeft();
            break;
        default: break;
    }
}

void MainVController::ShowScore() {
    // The best goes ahead of the returns below, so it is brought up to date even when the score
    // has not moved or has no label.
    ShowBest();
    Lorq::UText* label = TextOf(mScoreLabel);
    if (!label) return;
    // The label re-lays its glyphs on every change; a score that did not move is left alone.
    if (FightModel::levelScore == mShownScore) return;
    mShownScore = FightModel::levelScore;
    label->SetText(std::to_string(FightModel::levelScore));
}

void MainVController::ShowBest() {
    Lorq::UText* label = TextOf(mBestLabel);
    PersistAssetData* asset = GamePlayer::Asset();
    if (!label || !asset) return;
    // A round that passes the best is the best from then on; it is kept at the round's end.
    const long long best = std::max<long long>(asset->GetCoin(), FightModel::levelScore);
    if (best == mShownBest) return;
    mShownBest = best;
    label->SetText(std::to_string(best));
}

void MainVController::ShowNextFruit() {
    Eng::GameObject* go = mNextFruit.Get();
    Lorq::UImage* image = go ? go->GetComponent<Lorq::UImage>() : nullptr;
    if (!image || FightModel::nextChess == mShownNext) return;
    // Remembered before the picture is looked up, so a fruit without one is not looked up again
    // until the next fruit changes. Template 3 asks for "next-fruit-3".
    mShownNext = FightModel::nextChess;
    const Lorq::IULoadData* data = agent ? agent->loadData() : nullptr;
    std::shared_ptr<Eng::Sprite> sprite = data && mShownNext > 0 ? data->GetSprite(kNextFruitSprite + std::to_string(mShownNext)) : nullptr;
    image->sprite = sprite;
    // Nothing drawn before the first round, or for a fruit the window has no picture of.
    image->SetEnabled(sprite != nullptr);
}

void MainVController::ShowBombsLeft() {
    Lorq::UText* label = TextOf(mBoomCount);
    if (!label || FightModel::adTimesCount == mShownBombs) return;
    mShownBombs = FightModel::adTimesCount;
    label->SetText(std::to_string(std::max(0, mShownBombs)));
}

// Tries a hidden label first, then a new clone while there are fewer than kMaxPoints, then a label
// still rising, picked in turn: slots 0 to 7, then 0 again. The caller may therefore get one with
// tweens running, or null when there is no template or the copy fails.
Eng::GameObject* MainVController::TakePointsLabel() {
    for (auto& label : mPoints)
        if (Eng::GameObject* go = label.Get(); go && !go->activeSelf()) return go;
    Eng::GameObject* proto = mPointsTemplate.Get();
    if (!proto) return nullptr;
    if (static_cast<int>(mPoints.size()) < kMaxPoints) {
        std::shared_ptr<Eng::GameObject> copy = Lorq::TransUtil::InstantiateSame(proto);
        if (!copy) return nullptr;
        mPoints.push_back(HandleOf(copy.get()));
        return copy.get();
    }
    // All up: the oldest goes again.
    Eng::GameObject* go = mPoints[static_cast<std::size_t>(mNextPoints)].Get();
    mNextPoints = (mNextPoints + 1) % kMaxPoints;
    return go;
}

void MainVController::ShowMergePoints(Eng::Vector3 pAt, int pPoints) {
    Eng::Camera* camera = Eng::Camera::main();
    Eng::GameObject* go = camera ? TakePointsLabel() : nullptr;
    if (!go) return;
    Eng::Transform* t = go->transform();
    Lorq::UText* text = go->GetComponent<Lorq::UText>();
    // A label taken while still rising has its old tweens stopped, or two moves would pull it at
    // once.
    Eng::Tweens::Kill(t);
    if (text) {
        // The fade runs on the text, not the transform, and needs its own stop: left alone, its
        // end would hide the label in the middle of the new rise.
        Eng::Tweens::Kill(static_cast<Eng::Graphic*>(text));
        text->SetText("+" + std::to_string(pPoints));
        // An earlier fade may have left the alpha at 0.
        text->color.a = 1;
    }
    go->SetActive(true);
    t->SetAsLastSibling();
    // The overlay's world space is the screen's pixels.
    const Eng::Vector3 screen = camera->WorldToScreenPoint(pAt);
    // Only x is held in: on a screen 1080 wide, a merge at x 20 shows at 60 and one at 1070 shows
    // at 1020.
    const float x = std::clamp(screen.x, kPointsEdge, static_cast<float>(Eng::Screen::width()) - kPointsEdge);
    t->SetPosition({x, screen.y, 0});
    t->SetLocalScale(Eng::Vector3(kPointsPopScale, kPointsPopScale, 1));
    Eng::Tweens::Scale(t, 1.0f, kPointsPopSeconds);
    Eng::Tweens::MoveY(t, screen.y + kPointsRise, kPointsSeconds);
    if (text) {
        // Full strength for 0.45 s, then 0.45 s of fading, so the label is hidden as the 0.9 s
        // rise ends. The handle is captured, not a pointer, because the label may be gone by then.
        Eng::Tweens::Fade(text, 0, kPointsSeconds / 2).SetDelay(kPointsSeconds / 2).OnComplete([label = HandleOf(go)] {
            if (Eng::GameObject* done = label.Get()) done->SetActive(false);
        });
    } else {
        Eng::Tweens::DelayedCall(kPointsSeconds, [label = HandleOf(go)] {
            if (Eng::GameObject* done = label.Get()) done->SetActive(false);
        });
    }
}

int MainVController::risingPoints() const {
    int n = 0;
    for (const auto& label : mPoints)
        if (Eng::GameObject* go = label.Get(); go && go->activeSelf()) ++n;
    return n;
}

void MainVController::PlayGameOverBanner() {
    Eng::GameObject* over = mGameOver.Get();
    // Without a banner the round must still end, so GameOver runs at once.
    if (!over) {
        GameOver();
        return;
    }
    over->SetActive(true);
    Eng::Transform* t = over->transform();
    // The sequence below has t as its target, so a second command stops the first run here and
    // GameOver is called once, 2.8 s (1.0 + 0.8 + 1.0) after the last command.
    Eng::Tweens::Kill(t);
    t->SetLocalScale(Eng::Vector3(0.6f, 0.6f, 1));
    Eng::Tweens::NewSequence()
        .Append(Eng::Tweens::Scale(t, 1.4f, 1.0f))
        .Append(Eng::Tweens::Scale(t, 1.0f, 0.8f))
        .AppendInterval(1.0f)
        .SetTarget(t)
        .OnComplete([this] { GameOver(); });
}

void MainVController::GameOver() {
    // The best is kept before the two windows open, so whatever they read of it is already up to
    // date.
    GameApp::KeepBestScore();
    ShowBest();
    // The start screen comes back: the hint belongs to the round that ended.
    HandleBoomHand(false);
    if (Eng::GameObject* over = mGameOver.Get()) over->SetActive(false);
    Lorq::UIManager* ui = Lorq::TovlinApp::UI();
    ui->Open<StartController>();
    ui->Open<RankController>();
}

void MainVController::MenuClick() { Lorq::TovlinApp::UI()->Open<MenuController>(); }

void MainVController::BoomClick() {
    HandleBoomHand(false);
    Lorq::TovlinApp::UI()->Open<BoomController>();
}

void MainVController::RankClick() { Lorq::TovlinApp::UI()->Open<RankController>(); }

} // namespace ZK::Fruit::Vimble
