/*
 * Records in a suspending routine's promise what it waits for, and lets a handle query or stop its
 * routine.
 */
#include "engine/loop/Routine.h"

#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"

namespace Eng {

void detail::WaitAwaiter::await_suspend(Routine::Handle pHandle) const noexcept {
    auto& promise = pHandle.promise();
    promise.wait = kind;
    // The due time is absolute: 0.5 s awaited at game time 2.0 is due at 2.5.
    if (kind == WaitKind::ScaledSeconds) promise.dueTime = Time::timeAsDouble() + seconds;
    else if (kind == WaitKind::RealSeconds) promise.dueTime = PlayerLoop::RealTimeNow() + seconds;
}

bool RoutineHandle::isRunning() const { return mState && !mState->done; }

void RoutineHandle::Stop() const {
    if (mState) PlayerLoop::StopRoutine(*mState);
}

} // namespace Eng
