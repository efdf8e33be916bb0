#pragma once
#include <cstdint>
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
class AutoplayBot {
public:
    AutoplayBot(int pRounds, unsigned pSeed);

    // Subscribes to the frame loop and the ad events; Detach undoes it.
    void Attach();
    void Detach();

    bool finished() const { return static_cast<int>(mReport.rounds.size()) >= mRounds; }
    AutoplayReport& report() { return mReport; }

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
    void BeginRound();
    void EndRound();
    float TargetWorldX(const ZK::Fruit::Vimble::FruitItem* pHanging);
    // The heap has stood close below the top line for a while.
    bool HeapNearTheLine();
    Eng::Vector2 FieldPoint(float pWorldX) const;

    int mRounds;
    std::mt19937 mRandom;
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
