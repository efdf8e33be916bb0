#pragma once

namespace Lorq::Kit {

class BoardManager;

// The kit's static entry, run once by the engine's start-up hook after the first scene has
// loaded, so the board is ready before any game data is read.
class TovlinKit {
public:
    static constexpr const char* kGoName = "[TovlinKit]";
    static constexpr int kTweenCapacity = 200;

    static void Init();
    static BoardManager* Board();
    // Forgets the kit's process state (board, run-once checks), as a new process would.
    static void Reset();
};

} // namespace Lorq::Kit
