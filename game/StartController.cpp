/*
 * Leads from the start button to a new round, by way of a rewarded video when one is due and
 * ready. Start hides the button and fades the overlay, and the window hides itself when the fade
 * ends. Each show undoes both changes, so the same window can serve the next round.
 */
#include "game/StartController.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ads/AdManager.h"
#include "framework/app/TovlinApp.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/listener/UClickListener.h"
#include "game/GConst.h"
#include "game/GameApp.h"
#include "game/GamePlayer.h"

namespace ZK::Fruit::Vimble {

namespace {
constexpr float kDimAlpha = 0.6f;
constexpr float kFadeTime = 0.6f;
// The first two rounds never wait for a video.
constexpr int kFreeRounds = 2;
} // namespace

void StartController::OnUIInit() {
    if (Eng::GameObject* btn = GetComp<Eng::GameObject>("startBtn")) {
        mStartBtn = btn->shared();
        Lorq::UClickListener::Get(btn)->onSingleClick.Add(this, &StartController::StartBtnClick);
    }
    if (Eng::GameObject* bg = GetComp<Eng::GameObject>("bg")) mGroup = bg->shared();
}

void StartController::OnUIWillShow() {
    BUController::OnUIWillShow();
    if (Eng::CanvasGroup* g = group()) {
        // A fade still running would go on changing the alpha set below, so it is stopped first.
        Eng::Tweens::Kill(g);
        g->alpha = kDimAlpha;
    }
    if (Eng::GameObject* btn = mStartBtn.Get()) btn->SetActive(true);
}

Eng::CanvasGroup* StartController::group() const {
    Eng::GameObject* go = mGroup.Get();
    return go ? go->GetComponent<Eng::CanvasGroup>() : nullptr;
}

void StartController::StartBtnClick() {
    const int played = GamePlayer::Game()->GetCount(GConst::kPlayCountId);
    Lorq::AdManager* ads = Lorq::TovlinApp::Ad();
    // Counts 0 and 1 start at once; from count 2, the third round, a video is shown if one is
    // ready, and otherwise the round starts without it.
    if (played < kFreeRounds || !ads->HasVideo()) {
        Start();
        return;
    }
    ads->ShowVideo([this](Lorq::AdErrorCode pCode) { VideoCallback(pCode); });
}

void StartController::VideoCallback(Lorq::AdErrorCode pCode) {
    // A skipped or failed video leaves the window as it is; the player may press again.
    if (pCode == Lorq::AdErrorCode::None) Start();
}

void StartController::Start() {
    // The button goes first, so it cannot be pressed again during the fade and begin a second
    // round.
    if (Eng::GameObject* btn = mStartBtn.Get()) btn->SetActive(false);
    GameApp::BeginRound();
    if (Eng::CanvasGroup* g = group()) {
        g->alpha = kDimAlpha;
        Eng::Tweens::Fade(g, 0, kFadeTime).OnComplete([this] { FadeComplete(); });
    } else {
        // With no canvas group there is no fade whose end would hide the overlay, so it is hidden
        // directly.
        FadeComplete();
    }
}

void StartController::FadeComplete() { HideSelf(false); }

} // namespace ZK::Fruit::Vimble
