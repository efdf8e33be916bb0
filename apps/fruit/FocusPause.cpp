/*
 * Mirrors the engine's pause state into the framework once a frame, by comparing it with two
 * remembered flags, so that Pause, Resume, Open and Hide are called only on a change.
 */
#include "FocusPause.h"

#include "engine/loop/PlayerLoop.h"
#include "framework/app/TovlinApp.h"
#include "framework/ui/UIManager.h"
#include "game/GameApp.h"
#include "game/PauseController.h"

namespace Fruit {

void FocusPause::Attach() {
    if (mLoopId < 0) mLoopId = Eng::PlayerLoop::AddLoopCallback(Eng::LoopPhase::Input, [this] { OnFrame(); });
}

void FocusPause::Detach() {
    if (mLoopId >= 0) Eng::PlayerLoop::RemoveLoopCallback(mLoopId);
    mLoopId = -1;
    if (mHolding) Lorq::TovlinApp::Resume();
    mHolding = false;
    mShowingPaused = false; // the windows go with the game
}

void FocusPause::OnFrame() {
    const bool paused = Eng::PlayerLoop::isPaused();
    if (paused != mHolding) {
        mHolding = paused;
        if (paused) Lorq::TovlinApp::Pause();
        else Lorq::TovlinApp::Resume();
    }
    // Narrower than the hold above: a pause for another reason, or one while isEnterGame is false,
    // freezes the game without opening the window.
    const bool away = Eng::PlayerLoop::isPausedFor(Eng::PauseReason::Focus) && ZK::Fruit::Vimble::GameApp::isEnterGame;
    if (away == mShowingPaused) return;
    mShowingPaused = away;
    Lorq::UIManager* ui = Lorq::TovlinApp::UI();
    if (away) ui->Open<ZK::Fruit::Vimble::PauseController>();
    else ui->Hide<ZK::Fruit::Vimble::PauseController>();
}

} // namespace Fruit
