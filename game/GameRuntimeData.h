#pragma once

namespace ZK::Fruit::Vimble {

// What the game keeps for the running process only.
struct GameRuntimeData {
    // Placement of the last interstitial shown through GameApp::ShowFull.
    static inline int lastFullId = 0;
};

} // namespace ZK::Fruit::Vimble
