/*
 * Schedules callbacks on frame passes, physics steps and clocks, keeping one pooled TimerOperation
 * record per timer. The creation methods funnel into InternalAdd, which fills a record and
 * registers it in mAllTimers. The frame driver's three events then call OnUpdate once per timer
 * type, which advances the matching records, fires those that are due and removes those that have
 * stopped. A record's mOwner marks it as registered here, and mTimerCount must match the length of
 * mAllTimers. Callbacks may add, remove or reset timers, so records dropped during a batch wait in
 * mPendingRelease until the batch ends.
 */
#include "framework/scheduling/TimerManager.h"

#include "framework/base/ReferencePool.h"
#include "framework/base/TLogger.h"
#include "framework/scheduling/MonoManager.h"

namespace Lorq {

namespace {
constexpr int kListCapacity = 64;
}

TimerManager::TimerManager()
    : mAllTimers(kListCapacity), mCallList(kListCapacity), mDelList(kListCapacity), mPendingRelease(kListCapacity) {}

// Clearing mFiring first makes ResetData return registered records straight to the pool. The loop
// then releases the records parked by a pass that Dispose cut short, since such a pass returns
// before its own release step.
TimerManager::~TimerManager() {
    mDisposed = true;
    mFiring = false;
    ResetData();
    for (TimerOperation* timer : mPendingRelease) ReferencePool::Release(timer);
}

// Init starts from an empty registry before it subscribes to the three passes, and Dispose
// unsubscribes from the same three. If Dispose arrives from inside a callback, mFiring is still
// set, so ResetData parks the records in mPendingRelease and the destructor releases them.
void TimerManager::OnEvent(ModuleState pState) {
    MonoManager* mono = MonoManager::Instance();
    if (pState == ModuleState::Init) {
        ResetData();
        mono->update().Add(this, &TimerManager::OnFrameUpdate);
        mono->fixedUpdate().Add(this, &TimerManager::OnFixedUpdate);
        mono->lateUpdate().Add(this, &TimerManager::OnLateUpdate);
    } else if (pState == ModuleState::Dispose) {
        mDisposed = true; // a pass running now stops after its current callback
        mono->update().Remove(this, &TimerManager::OnFrameUpdate);
        mono->fixedUpdate().Remove(this, &TimerManager::OnFixedUpdate);
        mono->lateUpdate().Remove(this, &TimerManager::OnLateUpdate);
        ResetData();
    }
}

// Frame-count timers run before real-time ones, so a WorldSecond timer created by a GameFrame
// callback is already scanned in the same frame. The check between the two passes is needed
// because a callback of the first may dispose the module.
void TimerManager::OnFrameUpdate() {
    OnUpdate(TimerType::GameFrame);
    if (!mDisposed) OnUpdate(TimerType::WorldSecond);
}

void TimerManager::OnFixedUpdate() {
    OnUpdate(TimerType::GameSecond);
    if (!mDisposed) OnUpdate(TimerType::FixFrame);
}

void TimerManager::OnLateUpdate() { OnUpdate(TimerType::LateFrame); }

// Works in three phases: sort the timers of this type by state, fire the due ones, then drop the
// stopped ones. A timer added by a callback joins mAllTimers after the scan, so this pass does not
// fire it. One that turns to Stop during the callbacks is not in mDelList and, unless removed
// directly, waits for a later pass of its type.
void TimerManager::OnUpdate(TimerType pType) {
    if (mTimerCount == 0) return;
    mCallList.Clear();
    mDelList.Clear();
    // The scan only reads states: nothing joins or leaves mAllTimers until the callbacks run.
    for (int i = 0; i < mTimerCount; ++i) {
        TimerOperation* timer = mAllTimers[i];
        if (timer->mType != pType) continue;
        // Start is followed by Update in the same pass, so a new timer's first pass already counts
        // towards its delay.
        if (timer->mState == TimerState::Prepare) timer->Start();
        timer->Update(pType);
        if (timer->mState == TimerState::Stop) mDelList.Add(timer);
        else if (timer->mState == TimerState::Call) mCallList.Add(timer);
    }

    // From here until the batch ends, Forget parks records instead of pooling them. With A, B and
    // C due, if A removes B, mCallList still holds B at index 1; its owner is now null, so the
    // loop skips it and goes on to C.
    mFiring = true;
    mDataCount = mCallList.Count();
    // Re-read the count too: StopAll from a callback empties the batch.
    for (int i = 0; i < mDataCount && i < mCallList.Count(); ++i) {
        TimerOperation* timer = mCallList[i];
        if (timer->mOwner != this) continue; // removed by an earlier callback of this batch
        timer->Call();
        if (mDisposed) return; // disposed by a registry reset inside the callback
    }
    mFiring = false;

    // A callback may already have removed a timer listed here. Its owner is then null and
    // RemoveTimer leaves it alone, which relies on the parked records being released only after
    // this loop.
    mDataCount = mDelList.Count();
    for (int i = 0; i < mDataCount; ++i) RemoveTimer(mDelList[i]);

    for (TimerOperation* timer : mPendingRelease) ReferencePool::Release(timer);
    // Without this, the next pass would release the same records a second time.
    mPendingRelease.Clear();
}

// The record is registered before it has a callback; Make and Add attach one right after this
// returns.
TimerOperation* TimerManager::InternalAdd(TimerType pType, float pDelay, int pCount, float pGap) {
    TimerOperation* timer = ReferencePool::Get<TimerOperation>();
    timer->Init(pType);
    timer->mGap = pGap;
    timer->SetLoop(pCount);
    timer->SetDelay(pDelay);
    AddTimer(timer);
    return timer;
}

// The owner test makes a second registration harmless: the record is neither listed nor counted
// twice.
void TimerManager::AddTimer(TimerOperation* pTimer) {
    if (pTimer->mOwner == this) return;
    pTimer->mOwner = this;
    mAllTimers.Add(pTimer);
    ++mTimerCount;
}

// Accepts null, so callers can pass on a failed lookup or cast. The id entry goes first because it
// is found through the record's own mId, which must be read before Forget can hand the record back
// to the pool.
void TimerManager::RemoveTimer(TimerOperation* pTimer) {
    if (!pTimer) return;
    RemoveIdTimer(pTimer);
    if (pTimer->mOwner != this) return;
    --mTimerCount;
    mAllTimers.Remove(pTimer);
    Forget(pTimer);
}

// Ends ownership without touching mAllTimers or the count, which the callers must update
// themselves. The owner is cleared in both branches, so neither a parked nor a pooled record
// passes for a registered one.
void TimerManager::Forget(TimerOperation* pTimer) {
    pTimer->mOwner = nullptr;
    if (mFiring) {
        pTimer->mState = TimerState::None;
        mPendingRelease.Add(pTimer);
    } else {
        ReferencePool::Release(pTimer);
    }
}

// The first timer to claim an id keeps it. A refused duplicate is only logged and stays in
// mAllTimers if registered, but a lookup by that id returns the first timer.
void TimerManager::AddIdTimer(TimerOperation* pTimer) {
    if (mDicTimers.ContainsKey(pTimer->mId)) {
        TLogger::Error("The Timer Id " + pTimer->mId + " Has Added!");
        return;
    }
    mDicTimers.Add(pTimer->mId, pTimer);
}

void TimerManager::RemoveIdTimer(TimerOperation* pTimer) {
    if (pTimer->mId.empty()) return;
    // Only the timer that owns the entry may drop it: a timer refused as a duplicate carries the
    // same id in its field.
    TimerOperation** found = mDicTimers.Find(pTimer->mId);
    if (found && *found == pTimer) mDicTimers.Remove(pTimer->mId);
}

// Emptying mCallList and zeroing mDataCount also ends a batch that is running in OnUpdate.
// mPendingRelease is left alone, because that batch may still be using the records in it.
void TimerManager::ResetData() {
    // The records go back to the pool: nothing else owns them.
    for (TimerOperation* timer : mAllTimers) Forget(timer);
    mTimerCount = 0;
    mDataCount = 0;
    mAllTimers.Clear();
    mCallList.Clear();
    mDelList.Clear();
    mDicTimers.Clear();
}

// ---- creating timers ----

TimerOperation* TimerManager::Make(TimerType pType, float pDelay, int pLoop, Callback pCallback) {
    // The fixed gap of 1 means one pass for the frame types and one second for the clock types.
    return InternalAdd(pType, pDelay, pLoop, 1)->OnComplete(std::move(pCallback));
}
TimerOperation* TimerManager::Make(TimerType pType, float pDelay, int pLoop, IntCallback pCallback, int pValue) {
    return InternalAdd(pType, pDelay, pLoop, 1)->OnComplete(std::move(pCallback), pValue);
}
TimerOperation* TimerManager::Make(TimerType pType, float pDelay, int pLoop, StringCallback pCallback, std::string pValue) {
    return InternalAdd(pType, pDelay, pLoop, 1)->OnComplete(std::move(pCallback), std::move(pValue));
}

// A loop count of -1 repeats without end, while the Wait variants pass 1 to fire once. The same
// pattern holds for the other timer types below.
ITimerData* TimerManager::Update(Callback pCallback) { return Make(TimerType::GameFrame, 0, -1, std::move(pCallback)); }
ITimerData* TimerManager::Update(IntCallback pCallback, int pValue) {
    return Make(TimerType::GameFrame, 0, -1, std::move(pCallback), pValue);
}
ITimerData* TimerManager::Update(StringCallback pCallback, std::string pValue) {
    return Make(TimerType::GameFrame, 0, -1, std::move(pCallback), std::move(pValue));
}

ITimerData* TimerManager::WaitUpdate(int pWaitTime, Callback pCallback) {
    return Make(TimerType::GameFrame, static_cast<float>(pWaitTime), 1, std::move(pCallback));
}
ITimerData* TimerManager::WaitUpdate(int pWaitTime, IntCallback pCallback, int pValue) {
    return Make(TimerType::GameFrame, static_cast<float>(pWaitTime), 1, std::move(pCallback), pValue);
}
ITimerData* TimerManager::WaitUpdate(int pWaitTime, StringCallback pCallback, std::string pValue) {
    return Make(TimerType::GameFrame, static_cast<float>(pWaitTime), 1, std::move(pCallback), std::move(pValue));
}

ITimerData* TimerManager::LateUpdate(Callback pCallback) { return Make(TimerType::LateFrame, 0, -1, std::move(pCallback)); }
ITimerData* TimerManager::LateUpdate(IntCallback pCallback, int pValue) {
    return Make(TimerType::LateFrame, 0, -1, std::move(pCallback), pValue);
}
ITimerData* TimerManager::LateUpdate(StringCallback pCallback, std::string pValue) {
    return Make(TimerType::LateFrame, 0, -1, std::move(pCallback), std::move(pValue));
}

ITimerData* TimerManager::WaitLateUpdate(int pWaitTime, Callback pCallback) {
    return Make(TimerType::LateFrame, static_cast<float>(pWaitTime), 1, std::move(pCallback));
}
ITimerData* TimerManager::WaitLateUpdate(int pWaitTime, IntCallback pCallback, int pValue) {
    return Make(TimerType::LateFrame, static_cast<float>(pWaitTime), 1, std::move(pCallback), pValue);
}
ITimerData* TimerManager::WaitLateUpdate(int pWaitTime, StringCallback pCallback, std::string pValue) {
    return Make(TimerType::LateFrame, static_cast<float>(pWaitTime), 1, std::move(pCallback), std::move(pValue));
}

ITimerData* TimerManager::FixUpdate(Callback pCallback) { return Make(TimerType::FixFrame, 0, -1, std::move(pCallback)); }
ITimerData* TimerManager::FixUpdate(IntCallback pCallback, int pValue) {
    return Make(TimerType::FixFrame, 0, -1, std::move(pCallback), pValue);
}
ITimerData* TimerManager::FixUpdate(StringCallback pCallback, std::string pValue) {
    return Make(TimerType::FixFrame, 0, -1, std::move(pCallback), std::move(pValue));
}

ITimerData* TimerManager::WaitFixUpdate(int pWaitTime, Callback pCallback) {
    return Make(TimerType::FixFrame, static_cast<float>(pWaitTime), 1, std::move(pCallback));
}
ITimerData* TimerManager::WaitFixUpdate(int pWaitTime, IntCallback pCallback, int pValue) {
    return Make(TimerType::FixFrame, static_cast<float>(pWaitTime), 1, std::move(pCallback), pValue);
}
ITimerData* TimerManager::WaitFixUpdate(int pWaitTime, StringCallback pCallback, std::string pValue) {
    return Make(TimerType::FixFrame, static_cast<float>(pWaitTime), 1, std::move(pCallback), std::move(pValue));
}

ITimerData* TimerManager::GameSecond(Callback pCallback) { return Make(TimerType::GameSecond, 0, -1, std::move(pCallback)); }
ITimerData* TimerManager::GameSecond(IntCallback pCallback, int pValue) {
    return Make(TimerType::GameSecond, 0, -1, std::move(pCallback), pValue);
}
ITimerData* TimerManager::GameSecond(StringCallback pCallback, std::string pValue) {
    return Make(TimerType::GameSecond, 0, -1, std::move(pCallback), std::move(pValue));
}

// The wait is already a float in seconds, so fractions such as 0.5 are kept, unlike the whole pass
// counts of the frame variants.
ITimerData* TimerManager::WaitGameSecond(float pWaitTime, Callback pCallback) {
    return Make(TimerType::GameSecond, pWaitTime, 1, std::move(pCallback));
}
ITimerData* TimerManager::WaitGameSecond(float pWaitTime, IntCallback pCallback, int pValue) {
    return Make(TimerType::GameSecond, pWaitTime, 1, std::move(pCallback), pValue);
}
ITimerData* TimerManager::WaitGameSecond(float pWaitTime, StringCallback pCallback, std::string pValue) {
    return Make(TimerType::GameSecond, pWaitTime, 1, std::move(pCallback), std::move(pValue));
}

ITimerData* TimerManager::WorldSecond(Callback pCallback) { return Make(TimerType::WorldSecond, 0, -1, std::move(pCallback)); }
ITimerData* TimerManager::WorldSecond(IntCallback pCallback, int pValue) {
    return Make(TimerType::WorldSecond, 0, -1, std::move(pCallback), pValue);
}
ITimerData* TimerManager::WorldSecond(StringCallback pCallback, std::string pValue) {
    return Make(TimerType::WorldSecond, 0, -1, std::move(pCallback), std::move(pValue));
}

ITimerData* TimerManager::WaitWorldSecond(float pWaitTime, Callback pCallback) {
    return Make(TimerType::WorldSecond, pWaitTime, 1, std::move(pCallback));
}
ITimerData* TimerManager::WaitWorldSecond(float pWaitTime, IntCallback pCallback, int pValue) {
    return Make(TimerType::WorldSecond, pWaitTime, 1, std::move(pCallback), pValue);
}
ITimerData* TimerManager::WaitWorldSecond(float pWaitTime, StringCallback pCallback, std::string pValue) {
    return Make(TimerType::WorldSecond, pWaitTime, 1, std::move(pCallback), std::move(pValue));
}

// The one public creation method that lets the caller choose both the repeat count and the gap.
ITimerData* TimerManager::Add(TimerType pType, float pDelay, int pCount, Callback pFunc, float pGap) {
    return InternalAdd(pType, pDelay, pCount, pGap)->OnComplete(std::move(pFunc));
}

// ---- control ----

bool TimerManager::Contains(const std::string& pId) const { return mDicTimers.ContainsKey(pId); }

// Returns null for an unknown id. The record stays owned by this manager and may be reused for
// another timer once removed, so the pointer should not be kept past that.
TimerOperation* TimerManager::FindTimer(const std::string& pId) {
    TimerOperation** found = mDicTimers.Find(pId);
    return found ? *found : nullptr;
}

void TimerManager::Remove(const std::string& pId) { RemoveTimer(FindTimer(pId)); }

// The cast gives null for a null argument or another ITimerData type, and RemoveTimer ignores
// null.
void TimerManager::Remove(ITimerData* pVo) { RemoveTimer(dynamic_cast<TimerOperation*>(pVo)); }

void TimerManager::Pause(const std::string& pId) {
    if (TimerOperation* timer = FindTimer(pId)) timer->Pause();
}

void TimerManager::Resume(const std::string& pId) {
    if (TimerOperation* timer = FindTimer(pId)) timer->Resume();
}

void TimerManager::Stop(const std::string& pId) {
    if (TimerOperation* timer = FindTimer(pId)) timer->Stop();
}

// Walks mAllTimers rather than the id dictionary, so timers without an id are paused too.
void TimerManager::PauseAll() {
    for (TimerOperation* timer : mAllTimers) timer->Pause();
}

void TimerManager::ResumeAll() {
    for (TimerOperation* timer : mAllTimers) timer->Resume();
}

// Drops every record at once instead of calling Stop on each, so handles held by callers no longer
// refer to live timers.
void TimerManager::StopAll() { ResetData(); }

} // namespace Lorq
