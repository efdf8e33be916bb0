#include "framework/scheduling/ThreadMono.h"

#include "engine/loop/Time.h"
#include "framework/base/TLogger.h"

namespace Lorq {

void ThreadMono::AddAction(std::function<void()> pAction) {
    std::lock_guard guard(mActionsLock);
    mActions.push_back(std::move(pAction));
    ++sActionCount;
}

void ThreadMono::After(std::function<void()> pAction, float pTime) {
    const double due = Eng::Time::timeAsDouble() + pTime;
    std::lock_guard guard(mDelayedLock);
    mDelayed.push_back({due, std::move(pAction)});
    ++sDelayActionCount;
}

void ThreadMono::Update() {
    if (sActionCount.load() != 0) {
        {
            std::lock_guard guard(mActionsLock);
            mRunActions.clear();
            mRunActions.swap(mActions);
            // Only this queue's share: after a module reset an older component stays on the root
            // object, and zeroing the shared count would hide the newer queue's actions.
            sActionCount -= static_cast<unsigned>(mRunActions.size());
        }
        // By index, each action moved out before it runs: an action that clears the queue (a
        // module reset) ends the batch instead of pulling the list from under the loop.
        for (size_t i = 0; i < mRunActions.size(); ++i) {
            std::function<void()> action = std::move(mRunActions[i]);
            if (action) TLogger::Guard(action);
        }
        mRunActions.clear();
    }
    if (sDelayActionCount.load() != 0) {
        const double now = Eng::Time::timeAsDouble();
        {
            std::lock_guard guard(mDelayedLock);
            mRunDelayed.clear();
            size_t kept = 0;
            for (size_t i = 0; i < mDelayed.size(); ++i) {
                if (mDelayed[i].time <= now) {
                    mRunDelayed.push_back(std::move(mDelayed[i]));
                    --sDelayActionCount;
                } else {
                    if (kept != i) mDelayed[kept] = std::move(mDelayed[i]);
                    ++kept;
                }
            }
            mDelayed.resize(kept);
        }
        for (size_t i = 0; i < mRunDelayed.size(); ++i) {
            std::function<void()> action = std::move(mRunDelayed[i].action);
            if (action) TLogger::Guard(action);
        }
        mRunDelayed.clear();
    }
}

void ThreadMono::Clear() {
    std::scoped_lock guard(mActionsLock, mDelayedLock);
    sActionCount -= static_cast<unsigned>(mActions.size());
    sDelayActionCount -= static_cast<unsigned>(mDelayed.size());
    mActions.clear();
    mRunActions.clear();
    mDelayed.clear();
    mRunDelayed.clear();
}

} // namespace Lorq
