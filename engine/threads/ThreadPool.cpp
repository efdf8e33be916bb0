/*
 * Worker threads take jobs from one queue, oldest first, until the pool is destroyed. mLock guards
 * the queue, the running count and the stop flag. Submit wakes a worker through mWake, and the
 * last job to end wakes WaitIdle through mIdle.
 */
#include "engine/threads/ThreadPool.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace Eng {

ThreadPool::ThreadPool(int pThreads) {
    for (int i = 0; i < std::max(1, pThreads); ++i) mWorkers.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard guard(mLock);
        mStopping = true;
    }
    mWake.notify_all();
    for (auto& worker : mWorkers) worker.join();
}

void ThreadPool::Submit(std::function<void()> pJob) {
    {
        std::lock_guard guard(mLock);
        mJobs.push_back(std::move(pJob));
    }
    mWake.notify_one();
}

// Not to be called from a job, which counts as running itself.
void ThreadPool::WaitIdle() {
    std::unique_lock guard(mLock);
    mIdle.wait(guard, [this] { return mJobs.empty() && mRunning == 0; });
}

int ThreadPool::pending() {
    std::lock_guard guard(mLock);
    return static_cast<int>(mJobs.size()) + mRunning;
}

void ThreadPool::WorkerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock guard(mLock);
            mWake.wait(guard, [this] { return mStopping || !mJobs.empty(); });
            if (mJobs.empty()) return; // stopping, and all queued work is done
            job = std::move(mJobs.front());
            mJobs.pop_front();
            // Raised under the same lock as the pop, so WaitIdle can't miss a job in hand.
            ++mRunning;
        }
        // An exception leaving the thread would end the process.
        try {
            job();
        } catch (...) {
            Log::Error("ThreadPool: a job ended with an exception it did not handle.");
        }
        {
            std::lock_guard guard(mLock);
            --mRunning;
            if (mJobs.empty() && mRunning == 0) mIdle.notify_all();
        }
    }
}

ThreadPool& ThreadPool::Shared() {
    // hardware_concurrency may return 0 when unknown; the clamp makes that 2.
    static ThreadPool sPool(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 8u)));
    return sPool;
}

} // namespace Eng
