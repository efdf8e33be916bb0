/*
 * Records on the coroutine's promise what it waits for and, for timed waits, the absolute time at
 * which it is due.
 */
#include "engine/core/Routine.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"

namespace Eng {

void detail::WaitAwaiter::await_suspend(Routine::Handle pHandle) const noexcept {
    auto& promise = pHandle.promise();
    promise.wait = kind;
    if (kind == WaitKind::ScaledSeconds) promise.dueTime = Time::timeAsDouble() + seconds;
    else if (kind == WaitKind::RealSeconds) promise.dueTime = Application::RealTimeNow() + seconds;
}

// A routine suspended in a wait still counts as running.
bool RoutineHandle::isRunning() const { return mState && !mState->done; }

void RoutineHandle::Stop() const {
    if (mState) Application::StopRoutine(*mState);
}

} // namespace Eng
