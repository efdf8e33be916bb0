#include "engine/threads/ThreadPool.h"

#include "engine/base/Log.h"

// The browser build has no threads: a job runs on the calling (main) thread as it is submitted,
// so it is done when Submit returns, in submission order, and WaitIdle never waits. mStopping
// only marks a pool being destroyed: nothing waits on it without workers.
namespace Eng {

ThreadPool::ThreadPool(int /*pThreads*/) {}

ThreadPool::~ThreadPool() { mStopping = true; }

void ThreadPool::Submit(std::function<void()> pJob) {
    // A job that submits another runs it inside itself; pending() counts both meanwhile.
    ++mRunning;
    try {
        pJob();
    } catch (...) {
        Log::Error("ThreadPool: a job ended with an exception it did not handle.");
    }
    --mRunning;
}

void ThreadPool::WaitIdle() {}

int ThreadPool::pending() { return mRunning; }

void ThreadPool::WorkerLoop() {}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool sPool(0);
    return sPool;
}

} // namespace Eng
