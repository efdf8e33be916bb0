#pragma once

namespace Fruit {

// SIGINT and SIGTERM end the game as a quit does: the handler only raises a flag, and the frame
// loop turns it into Eng::PlayerLoop::Quit at the start of the next frame, so quit hooks run
// (saves written synchronously, leave time stored) and the summary is printed.
class QuitSignals {
public:
    static void Install();
    static bool requested();
};

} // namespace Fruit
