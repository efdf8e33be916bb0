#pragma once

#include "framework/ads/AdType.h"

namespace ZK::Fruit::Vimble {

// The round's states; 0 (None) until the start screen opens the first round.
enum class GameState : int { None = 0, Ready = 1, StandBy = 2, InProgress = 3, GameOver = 4, CaculteScore = 5 };

// The game's entry and the round's state machine.
class GameApp {
public:
    static inline GameState state = GameState::None;
    static inline bool isEnterGame = false;

    // Commands of the main window.
    static constexpr int kCmdScore = 1;      // redraw the score
    static constexpr int kCmdRoundOver = 2;  // game-over banner, best score, start and rank windows
    static constexpr int kCmdBombHint = 3;   // the hand hint on the bomb button

    // Once, when the map has loaded: game events, the player's save, ads, the start and main
    // windows, the background music, and the entry counted.
    static void EnterGame();
    static void InitAd();
    static void InitModule();
    static void PlayBg();
    // Shows an interstitial when one is ready, remembering the placement.
    static void ShowFull(int pId);
    static void FullCallback(Lorq::AdErrorCode pCode);
    // Sends a command to the main window.
    static void SendMainCommand(int pCommand);
};

} // namespace ZK::Fruit::Vimble
