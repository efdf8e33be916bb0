#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "framework/base/IReference.h"
#include "framework/events/TvGameAction.h"
#include "framework/scheduling/ITimerData.h"

namespace Lorq {

class TimerManager;

// Which pass and clock drive a timer.
enum class TimerType : int {
    GameFrame = 1,   // frames, checked in the frame update
    LateFrame = 2,   // frames, checked in the late pass
    FixFrame = 3,    // physics steps, checked in the physics step
    GameSecond = 4,  // seconds on the scaled game clock, checked in the physics step
    WorldSecond = 5, // seconds on the real clock, checked in the frame update
};

enum class TimerState : int {
    None = 0,    // pooled
    Prepare = 1, // added, not started
    Running = 2,
    Call = 3, // due in this pass
    Pause = 4,
    Stop = 5, // finished; removed in the next pass of its type
};

// One pooled timer. The manager owns it from creation until it is removed; a pointer kept by the
// caller is only good while the timer is registered.
class TimerOperation : public IReference, public ITimerData {
public:
    TimerOperation() = default;

    TimerType type() const { return mType; }
    TimerState state() const { return mState; }
    const std::string& id() const { return mId; }

    TimerOperation* SetGap(float pGap) override;
    TimerOperation* SetLoop(int pLoop) override;
    TimerOperation* SetDelay(float pDelay) override;
    TimerOperation* SetId(const std::string& pId) override;

    // Resets the counters, values, id and callbacks; gap 1, state Prepare.
    void Init(TimerType pType);
    TimerOperation* OnComplete(std::function<void()> pCallback);
    TimerOperation* OnComplete(std::function<void(int)> pCallback, int pValue);
    TimerOperation* OnComplete(std::function<void(const std::string&)> pCallback, std::string pValue);

    void Pause();
    void Resume();
    // Finishes the timer: its id is freed at once, it leaves at the next pass of its type.
    void Stop();

    void Born() override;
    void Clear() override;

private:
    friend class TimerManager;

    void Start();
    void Update(TimerType pType);
    void FrameCheck();
    void SecondCheck();
    void Call();
    double Now() const;
    bool IsSecondType() const { return mType == TimerType::GameSecond || mType == TimerType::WorldSecond; }
    void ResetFields();

    std::int64_t mCurFrame = 0;
    // Clock readings and due times in double: a float holds 1/60 s only for the first few
    // hours, and the margin below only for the first half hour.
    double mCurSecond = 0;
    float mGap = 1;
    int mLoop = 0;
    double mDelay = 0;
    std::string mId;
    TimerType mType = TimerType::GameFrame;
    TimerState mState = TimerState::None;
    TvGameAction<> mCallback1;
    TvGameAction<int> mCallback2;
    TvGameAction<const std::string&> mCallback3;
    bool mIsDelayCall = false;
    int mCallbackV1 = 0;
    std::string mCallbackV2;

    TimerManager* mOwner = nullptr; // set while registered
    bool mStarted = false;          // the start step has run
};

} // namespace Lorq
