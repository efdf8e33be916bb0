#pragma once

namespace Fruit {

// The game stands still while the application is paused, as a phone game does in the background
// or under a full-screen ad: in a window when it has lost the focus, in a window or headless
// while the test ad covers the screen. The game clock is frozen (game-second timers, physics, the
// fruit in the air) and runs on when the last reason has gone. The engine reports both as
// application pause; this follows it at the start of every frame. While the focus is away the
// game's pause window says so (under an ad the ad covers the screen anyway).
class FocusPause {
public:
    FocusPause() = default;
    ~FocusPause() { Detach(); }
    FocusPause(const FocusPause&) = delete;
    FocusPause& operator=(const FocusPause&) = delete;

    void Attach();
    // Lets the game run again if it is held, and stops following the focus.
    void Detach();
    bool holding() const { return mHolding; }
    bool showingPaused() const { return mShowingPaused; }

private:
    void OnFrame();

    int mLoopId = -1;
    bool mHolding = false;
    bool mShowingPaused = false;
};

} // namespace Fruit
