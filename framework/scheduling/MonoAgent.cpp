/*
 * Passes engine calls on to subscribers and runs queued actions on the main thread. DelayCall puts
 * an action in one of two locked queues, and Update moves the ready ones into private batches, so
 * no lock is held while they run and actions may queue more. Each frame runs the update
 * subscribers first, then the immediate actions, then the delayed ones that are due. Clear may be
 * called from inside an action, and then cancels the rest of the batch through a flag.
 */
#include "framework/scheduling/MonoAgent.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/loop/Time.h"
#include "framework/base/ModuleEntry.h"
#include "framework/base/TLogger.h"

namespace Lorq {

namespace {
constexpr size_t kQueueCapacity = 64;
} // namespace

MonoAgent::MonoAgent() {
    // Both lists of a pair get the capacity because Update swaps the immediate pair each frame.
    mActions.reserve(kQueueCapacity);
    mCurrentActions.reserve(kQueueCapacity);
    mDelayed.reserve(kQueueCapacity);
    mCurrentDelayed.reserve(kQueueCapacity);
}

void MonoAgent::Update() {
    if (update) update.Invoke();

    {
        std::lock_guard guard(mActionsLock);
        mCurrentActions.clear();
        mCurrentActions.swap(mActions); // the lists trade buffers: nothing is allocated
    }
    // While this is set, Clear leaves the batch lists alone: the std::function being executed
    // lives in one of them and must not be destroyed under itself.
    mRunningBatch = true;
    mBatchCancelled = false;
    for (size_t i = 0; i < mCurrentActions.size() && !mBatchCancelled; ++i)
        if (mCurrentActions[i]) TLogger::Guard(mCurrentActions[i]);
    mCurrentActions.clear();
    if (mBatchCancelled) {
        mRunningBatch = false;
        return;
    }

    const double now = Eng::Time::timeAsDouble();
    {
        std::lock_guard guard(mDelayedLock);
        mCurrentDelayed.clear();
        size_t kept = 0;
        for (size_t i = 0; i < mDelayed.size(); ++i) {
            // Due items move out in queue order, not by due time, and the others close the gaps.
            // With times 5, 9, 6 and now 6, the batch gets 5 and 6, while 9 slides to slot 0 and
            // one item is kept.
            if (mDelayed[i].time <= now) mCurrentDelayed.push_back(std::move(mDelayed[i]));
            else if (kept != i) mDelayed[kept++] = std::move(mDelayed[i]);
            else ++kept;
        }
        mDelayed.resize(kept);
    }
    // Each due action is guarded on its own, so one failure does not drop the rest of the batch.
    for (size_t i = 0; i < mCurrentDelayed.size() && !mBatchCancelled; ++i)
        if (mCurrentDelayed[i].action) TLogger::Guard(mCurrentDelayed[i].action);
    mCurrentDelayed.clear();
    mRunningBatch = false;
}

void MonoAgent::FixedUpdate() {
    if (fixedUpdate) fixedUpdate.Invoke();
}

void MonoAgent::LateUpdate() {
    if (lateUpdate) lateUpdate.Invoke();
    ModuleEntry::ReleaseRetired();
}

void MonoAgent::OnApplicationPause(bool pPaused) {
    if (applicationPause) applicationPause.Invoke(pPaused);
}

void MonoAgent::OnApplicationQuit() {
    if (applicationQuit) applicationQuit.Invoke();
}

void MonoAgent::DelayCall(std::function<void()> pAction, float pDelay) {
    // A delay within 0.001 seconds of zero counts as none. A delay of 0.5 at clock 10 is due at
    // 10.5 and runs in the first Update that reads at least that time.
    if (std::fabs(pDelay) > 0.001f) {
        const double due = Eng::Time::timeAsDouble() + pDelay;
        std::lock_guard guard(mDelayedLock);
        mDelayed.push_back({due, std::move(pAction)});
    } else {
        std::lock_guard guard(mActionsLock);
        mActions.push_back(std::move(pAction));
    }
}

void MonoAgent::Clear() {
    StopAllCoroutines();
    update.Clear();
    fixedUpdate.Clear();
    lateUpdate.Clear();
    applicationPause.Clear();
    applicationQuit.Clear();
    {
        // Other threads may be queueing at this moment; the locks are never held while actions run.
        std::lock_guard guard(mActionsLock);
        mActions.clear();
    }
    {
        std::lock_guard guard(mDelayedLock);
        mDelayed.clear();
    }
    if (mRunningBatch) {
        mBatchCancelled = true; // the running batch is dropped once the current action returns
    } else {
        mCurrentActions.clear();
        mCurrentDelayed.clear();
    }
}

// Counts only what is still queued; actions already moved into the running batch are not included.
int MonoAgent::pendingActionCount() {
    std::lock_guard guard(mActionsLock);
    return static_cast<int>(mActions.size());
}

int MonoAgent::pendingDelayedCount() {
    std::lock_guard guard(mDelayedLock);
    return static_cast<int>(mDelayed.size());
}

void MonoAgent::OnReceiveAndroidData(const std::string& pMsg) {
    // Only the log line is filtered; the handler receives the full message.
    Eng::Log::Info("ZK___Quarn 收到Android消息 " + (sMessageLogFilter ? sMessageLogFilter(pMsg) : pMsg));
    if (sAndroidMessageHandler) sAndroidMessageHandler(pMsg);
}

void MonoAgent::OnReceiveIosData(const std::string& pMsg) {
    Eng::Log::Info("ZK___Quarn 收到OC消息 " + (sMessageLogFilter ? sMessageLogFilter(pMsg) : pMsg));
    if (sIosMessageHandler) sIosMessageHandler(pMsg);
}

} // namespace Lorq
