#include "engine/threads/ThreadPool.h"

#include "engine/base/Log.h"

// The browser build has no threads: a job runs on the calling (main) thread as it is submitted,
// so it is done when Submit returns, in submission order, and WaitIdle never waits.
namespace Eng {

ThreadPool::ThreadPool(int /*pThreads*/) {}

ThreadPool::~ThreadPool() = default;

void ThreadPool::Submit(std::function<void()> pJob) {
    try {
        pJob();
    } catch (...) {
        Log::Error("ThreadPool: a job ended with an exception it did not handle.");
    }
}

void ThreadPool::WaitIdle() {}

int ThreadPool::pending() { return 0; }

void ThreadPool::WorkerLoop() {}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool sPool(0);
    return sPool;
}

} // namespace Eng
