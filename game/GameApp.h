#pragma once

#include "engine/math/Vector3.h"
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
    static constexpr int kCmdNextFruit = 4;  // redraw the next fruit
    static constexpr int kCmdBombsLeft = 5;  // redraw the bombs left on the bomb button
    static constexpr int kCmdRoundStart = 6; // a round starts: the hand hint goes, everything redrawn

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
    // The rising "+N" of a merge that scored pPoints at world point pAt, on the main window.
    static void ShowMergePoints(Eng::Vector3 pAt, int pPoints);

    // A round is being played: the player may drop, and the round may be restarted.
    static bool IsRoundInPlay();
    // A round's start, from the start window or a restart: counted, the field cleared, Ready.
    static void BeginRound();
    // The menu's restart: the round so far ends (a higher score is kept as the best) and a new
    // one begins at once. False, and nothing done, when no round is in play.
    static bool RestartRound();
    // The best score (the player's coin total) becomes the round's score if that is higher; a
    // change is marked for saving.
    static void KeepBestScore();
};

} // namespace ZK::Fruit::Vimble
