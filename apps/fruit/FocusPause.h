#pragma once

namespace Fruit {

// In a desktop window the game stands still while the window has lost the focus, as a phone
// game does in the background: the game clock is frozen (game-second timers, physics, the fruit
// in the air) and runs on when the focus comes back. The engine reports the focus as application
// pause; this follows it at the start of every frame.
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

private:
    void OnFrame();

    int mLoopId = -1;
    bool mHolding = false;
};

} // namespace Fruit
