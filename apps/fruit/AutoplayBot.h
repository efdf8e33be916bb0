#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "AutoplayReport.h"
#include "engine/math/Vector2.h"

namespace Eng {
class GameObject;
}
namespace Lorq {
class AdImpressionData;
class BUController;
} // namespace Lorq
namespace ZK::Fruit::Vimble {
class FruitItem;
}

namespace Fruit {

// A player made of injected pointer input. Once per frame (after the tweens, so windows are where
// they are drawn) it looks at the screens and the field and queues the next frame's pointer
// events: it presses the start button where it is drawn, aims each fruit at the highest fruit of
// its kind (else at a random spot), drops it, and closes the rate, rank and menu windows. It opens
// the bomb window when the hand hint points at it and when the heap nears the top line, and takes
// the bomb there when the window offers it (bombs left, a video ready). While an ad covers the
// screen it waits, as a player must. It counts what each round did for the report.
//
// Round k of a run (0 for the first) is decided by the seed and k alone, so a run split over
// processes plays every round as one process does: before pressing start the bot waits for the
// ads to be loaded and for the frame to meet the physics step where a fresh start meets it, then
// seeds every random source from RoundSeed(seed, k) and sets what the saves carry from round to
// round (the play count, the one-time rate window) to what the run found plus k rounds.
class AutoplayBot {
public:
    // Plays pRounds rounds, the first of them round pFirstRound of the run.
    AutoplayBot(int pFirstRound, int pRounds, unsigned pSeed);

    // Subscribes to the frame loop and the ad events; Detach undoes it.
    void Attach();
    void Detach();

    bool finished() const { return static_cast<int>(mReport.rounds.size()) >= mRounds; }
    AutoplayReport& report() { return mReport; }
    // Called with the run's index of each round the bot has finished, and its record.
    std::function<void(int, const RoundRecord&)> onRound;

    // The screen point (pixels from the lower left) at the centre of a UI object.
    static bool ScreenCentre(Eng::GameObject* pGo, Eng::Vector2& pOut);

private:
    enum class Phase { Idle, TapUp, AimWait, Aiming, Cooldown };

    void OnFrame();
    void OnAdShown(const Lorq::AdImpressionData* pData);
    void Observe();
    void Act();
    // A press this frame and the release next frame on pGo; false when it is not on screen.
    bool Tap(Lorq::BUController* pWindow, const char* pControl);
    // The start window may be pressed now for a round that starts as any process starts it.
    bool RoundStartReady();
    // Seeds and stored state of the round about to start.
    void PrepareRound();
    void BeginRound();
    void EndRound();
    float TargetWorldX(const ZK::Fruit::Vimble::FruitItem* pHanging);
    // The heap has stood close below the top line for a while.
    bool HeapNearTheLine();
    Eng::Vector2 FieldPoint(float pWorldX) const;

    int mFirstRound;
    int mRounds;
    unsigned mSeed;
    std::mt19937 mRandom;
    int mWarmFruits = -1;     // fruit kinds loaded before the first round (-1: not asked yet)
    int mStartWait = 0;       // frames the start window has waited for the ads and the leaderboard
    bool mRankClosed = false; // the leaderboard the last round's end opened has been closed
    int mStoredRounds = -1;   // the play count the run found, read before its first round
    int mStoredRateOnce = 0;  // the rate window's shown-once mark the run found
    AutoplayReport mReport;
    RoundRecord mCurrent;
    bool mInRound = false;
    double mRoundStart = 0;
    bool mBombWanted = false; // the bot pressed the bomb button and wants the bomb
    double mNextBombAt = 0;   // game time before which it does not ask again
    int mHighFrames = 0;      // frames the heap has stood near the line
    int mAdsPending = 0;

    Phase mPhase = Phase::Idle;
    int mWait = 0;
    Eng::Vector2 mPointer;
    Eng::Vector2 mAimTo;
    int mAimFrames = 0;

    std::vector<const ZK::Fruit::Vimble::FruitItem*> mSeen;
    std::vector<const ZK::Fruit::Vimble::FruitItem*> mNow;
    int mLoopId = -1;
    bool mAdsSubscribed = false;
};

} // namespace Fruit
