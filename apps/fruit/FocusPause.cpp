#include "FocusPause.h"

#include "engine/loop/PlayerLoop.h"
#include "framework/app/TovlinApp.h"

namespace Fruit {

void FocusPause::Attach() {
    if (mLoopId < 0) mLoopId = Eng::PlayerLoop::AddLoopCallback(Eng::LoopPhase::Input, [this] { OnFrame(); });
}

void FocusPause::Detach() {
    if (mLoopId >= 0) Eng::PlayerLoop::RemoveLoopCallback(mLoopId);
    mLoopId = -1;
    if (mHolding) Lorq::TovlinApp::Resume();
    mHolding = false;
}

void FocusPause::OnFrame() {
    const bool paused = Eng::PlayerLoop::isPaused();
    if (paused == mHolding) return;
    mHolding = paused;
    if (paused) Lorq::TovlinApp::Pause();
    else Lorq::TovlinApp::Resume();
}

} // namespace Fruit
