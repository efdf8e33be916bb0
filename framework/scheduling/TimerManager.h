#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/base/ExDictionary.h"
#include "framework/base/ExList.h"
#include "framework/base/TvGameModule.h"
#include "framework/scheduling/ITimerData.h"
#include "framework/scheduling/TimerOperation.h"

namespace Lorq {

// Runs callbacks on frame counts and on clocks: every frame or after N frames, every late pass,
// every physics step, every N game-seconds (scaled, stands still while paused) or world-seconds
// (real time), once or repeatedly. Timers are pooled records; a timer may carry a string id so it
// can be paused, resumed, stopped or found later.
class TimerManager : public TvGameModule {
public:
    using Callback = std::function<void()>;
    using IntCallback = std::function<void(int)>;
    using StringCallback = std::function<void(const std::string&)>;

    TimerManager();
    ~TimerManager() override;

    int priority() const override { return ModulePriorityId::kLower; }
    void OnEvent(ModuleState pState) override;

    // Every frame pass, from the first.
    ITimerData* Update(Callback pCallback);
    ITimerData* Update(IntCallback pCallback, int pValue);
    ITimerData* Update(StringCallback pCallback, std::string pValue);
    // Once, at the pWaitTime-th frame pass (0 or 1: the first).
    ITimerData* WaitUpdate(int pWaitTime, Callback pCallback);
    ITimerData* WaitUpdate(int pWaitTime, IntCallback pCallback, int pValue);
    ITimerData* WaitUpdate(int pWaitTime, StringCallback pCallback, std::string pValue);
    ITimerData* LateUpdate(Callback pCallback);
    ITimerData* LateUpdate(IntCallback pCallback, int pValue);
    ITimerData* LateUpdate(StringCallback pCallback, std::string pValue);
    ITimerData* WaitLateUpdate(int pWaitTime, Callback pCallback);
    ITimerData* WaitLateUpdate(int pWaitTime, IntCallback pCallback, int pValue);
    ITimerData* WaitLateUpdate(int pWaitTime, StringCallback pCallback, std::string pValue);
    ITimerData* FixUpdate(Callback pCallback);
    ITimerData* FixUpdate(IntCallback pCallback, int pValue);
    ITimerData* FixUpdate(StringCallback pCallback, std::string pValue);
    ITimerData* WaitFixUpdate(int pWaitTime, Callback pCallback);
    ITimerData* WaitFixUpdate(int pWaitTime, IntCallback pCallback, int pValue);
    ITimerData* WaitFixUpdate(int pWaitTime, StringCallback pCallback, std::string pValue);
    // At the first physics step, then every game-second.
    ITimerData* GameSecond(Callback pCallback);
    ITimerData* GameSecond(IntCallback pCallback, int pValue);
    ITimerData* GameSecond(StringCallback pCallback, std::string pValue);
    ITimerData* WaitGameSecond(float pWaitTime, Callback pCallback);
    ITimerData* WaitGameSecond(float pWaitTime, IntCallback pCallback, int pValue);
    ITimerData* WaitGameSecond(float pWaitTime, StringCallback pCallback, std::string pValue);
    // At the first frame pass, then every world-second.
    ITimerData* WorldSecond(Callback pCallback);
    ITimerData* WorldSecond(IntCallback pCallback, int pValue);
    ITimerData* WorldSecond(StringCallback pCallback, std::string pValue);
    ITimerData* WaitWorldSecond(float pWaitTime, Callback pCallback);
    ITimerData* WaitWorldSecond(float pWaitTime, IntCallback pCallback, int pValue);
    ITimerData* WaitWorldSecond(float pWaitTime, StringCallback pCallback, std::string pValue);
    ITimerData* Add(TimerType pType, float pDelay, int pCount, Callback pFunc, float pGap);

    // By id; an unknown id does nothing.
    bool Contains(const std::string& pId) const;
    void Remove(const std::string& pId);
    void Pause(const std::string& pId);
    void Resume(const std::string& pId);
    void Stop(const std::string& pId);
    TimerOperation* FindTimer(const std::string& pId);
    // Removes a registered timer at once; a timer this manager does not hold is ignored.
    void Remove(ITimerData* pVo);

    void PauseAll();
    void ResumeAll();
    void StopAll();

    // One pass over the timers of one type.
    void OnUpdate(TimerType pType);

    int timerCount() const { return mTimerCount; }

private:
    friend class TimerOperation;

    void OnFrameUpdate();
    void OnFixedUpdate();
    void OnLateUpdate();

    TimerOperation* Make(TimerType pType, float pDelay, int pLoop, Callback pCallback);
    TimerOperation* Make(TimerType pType, float pDelay, int pLoop, IntCallback pCallback, int pValue);
    TimerOperation* Make(TimerType pType, float pDelay, int pLoop, StringCallback pCallback, std::string pValue);
    TimerOperation* InternalAdd(TimerType pType, float pDelay, int pCount, float pGap);
    void AddTimer(TimerOperation* pTimer);
    void RemoveTimer(TimerOperation* pTimer);
    void AddIdTimer(TimerOperation* pTimer);
    void RemoveIdTimer(TimerOperation* pTimer);
    void Forget(TimerOperation* pTimer);
    void ResetData();

    int mTimerCount = 0;
    int mDataCount = 0;
    ExList<TimerOperation*> mAllTimers;
    ExList<TimerOperation*> mCallList;
    ExList<TimerOperation*> mDelList;
    ExDictionary<std::string, TimerOperation*> mDicTimers;

    // Timers removed while callbacks run go back to the pool after the batch, so the batch
    // never fires a record that was recycled into a different timer.
    bool mFiring = false;
    ExList<TimerOperation*> mPendingRelease;
    // False once the module is destroyed: a callback that resets the module registry destroys
    // this manager while its pass is still on the stack, and the pass must stop touching it.
    // Set by Dispose: a pass or walk running when a callback resets the registry stops there (the
    // registry keeps the module itself alive until the frame's late pass).
    bool mDisposed = false;
};

} // namespace Lorq
