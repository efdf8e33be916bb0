#include "framework/scheduling/TimerOperation.h"

#include "engine/loop/Time.h"
#include "framework/base/TLogger.h"
#include "framework/scheduling/TimerManager.h"

namespace Lorq {

namespace {
// Clock readings are sums of float steps: 25 steps of 0.02 s can read 0.49999. Due times and
// intervals are met within this margin, far below one physics step.
constexpr float kSecondEpsilon = 1e-4f;
} // namespace

TimerOperation* TimerOperation::SetGap(float pGap) {
    mGap = pGap;
    return this;
}

TimerOperation* TimerOperation::SetLoop(int pLoop) {
    mLoop = pLoop;
    return this;
}

TimerOperation* TimerOperation::SetDelay(float pDelay) {
    mDelay = pDelay;
    if (pDelay > 0) mIsDelayCall = false;
    return this;
}

TimerOperation* TimerOperation::SetId(const std::string& pId) {
    if (!mId.empty()) {
        TLogger::Error("设置Id的时候不为空");
        // The old id must not keep pointing at this record once it carries another name.
        if (mOwner) mOwner->RemoveIdTimer(this);
        mId.clear();
    }
    if (pId.empty()) {
        TLogger::Error("The Timer Id is empty: the timer stays without an id.");
        return this;
    }
    mId = pId;
    if (mOwner) mOwner->AddIdTimer(this);
    return this;
}

void TimerOperation::ResetFields() {
    mCurFrame = 0;
    mCurSecond = 0;
    mCallbackV1 = 0;
    mCallbackV2.clear();
    mLoop = 0;
    mDelay = 0;
    mId.clear();
    mCallback1.Clear();
    mCallback2.Clear();
    mCallback3.Clear();
    mIsDelayCall = false;
    mStarted = false;
}

void TimerOperation::Init(TimerType pType) {
    ResetFields();
    mType = pType;
    mState = TimerState::Prepare;
    mGap = 1;
}

TimerOperation* TimerOperation::OnComplete(std::function<void()> pCallback) {
    mCallback1.Clear();
    if (pCallback) mCallback1.Add(DelegateKey::Unique(), std::move(pCallback));
    return this;
}

TimerOperation* TimerOperation::OnComplete(std::function<void(int)> pCallback, int pValue) {
    mCallback2.Clear();
    if (pCallback) mCallback2.Add(DelegateKey::Unique(), std::move(pCallback));
    mCallbackV1 = pValue;
    return this;
}

TimerOperation* TimerOperation::OnComplete(std::function<void(const std::string&)> pCallback, std::string pValue) {
    mCallback3.Clear();
    if (pCallback) mCallback3.Add(DelegateKey::Unique(), std::move(pCallback));
    mCallbackV2 = std::move(pValue);
    return this;
}

// A finished timer stays finished: pausing it would keep it (and its id) registered for ever.
void TimerOperation::Pause() {
    if (mState == TimerState::None || mState == TimerState::Stop) return;
    mState = TimerState::Pause;
}

void TimerOperation::Resume() {
    if (mState == TimerState::None || mState == TimerState::Stop) return;
    if (!mStarted) {
        // Paused before its first pass: the start step (which turns a relative delay into a due
        // time) has not run yet, so it runs at the next pass instead.
        mState = TimerState::Prepare;
        return;
    }
    mState = TimerState::Running;
    if (IsSecondType()) mCurSecond = Now();
}

void TimerOperation::Stop() {
    if (mState == TimerState::None) return;
    if (mOwner) mOwner->RemoveIdTimer(this);
    mId.clear();
    mLoop = 0;
    mState = TimerState::Stop;
}

void TimerOperation::Born() {}

void TimerOperation::Clear() {
    ResetFields();
    mState = TimerState::None;
    mGap = 1;
    mOwner = nullptr;
}

double TimerOperation::Now() const {
    return mType == TimerType::GameSecond ? Eng::Time::timeAsDouble() : Eng::Time::realtimeSinceStartup();
}

void TimerOperation::Start() {
    mState = TimerState::Running;
    mStarted = true;
    mCurFrame = 0;
    if (IsSecondType()) {
        const double now = Now();
        mCurSecond = now;
        mDelay += now; // from here on the absolute due time
    }
}

void TimerOperation::Update(TimerType pType) {
    if (mState != TimerState::Running) return;
    if (pType == TimerType::GameSecond || pType == TimerType::WorldSecond) SecondCheck();
    else FrameCheck();
}

void TimerOperation::FrameCheck() {
    if (mLoop == 0) {
        mState = TimerState::Stop;
        return;
    }
    mCurFrame += 1;
    mDelay -= 1;
    if (mDelay > 0) return;
    if (!mIsDelayCall) {
        mCurFrame = 0;
        mState = TimerState::Call;
        mIsDelayCall = true;
        return;
    }
    if (static_cast<float>(mCurFrame) >= mGap) {
        mCurFrame = 0;
        mState = TimerState::Call;
    }
}

void TimerOperation::SecondCheck() {
    if (mLoop == 0) {
        mState = TimerState::Stop;
        return;
    }
    const double now = Now();
    // The time of the previous check is compared, so a delayed timer fires at the first pass
    // after the one in which its clock reached the due time.
    if (mCurSecond < mDelay - kSecondEpsilon) {
        mCurSecond = now;
        return;
    }
    if (!mIsDelayCall) {
        mCurSecond = now;
        mState = TimerState::Call;
        mIsDelayCall = true;
        return;
    }
    if (now - mCurSecond >= mGap - kSecondEpsilon) {
        mCurSecond = now;
        mState = TimerState::Call;
    }
}

void TimerOperation::Call() {
    if (mLoop > 0) --mLoop;
    TLogger::Guard([this] {
        if (mCallback1) mCallback1.Invoke();
        if (mCallback2) mCallback2.Invoke(mCallbackV1);
        if (mCallback3) mCallback3.Invoke(mCallbackV2);
    });
    // A callback that paused, stopped or removed this timer keeps that state; a timer with no
    // firings left finishes even if its callback paused it.
    if (mState == TimerState::None) return;
    if (mLoop == 0) mState = TimerState::Stop;
    else if (mState == TimerState::Call) mState = TimerState::Running;
}

} // namespace Lorq
