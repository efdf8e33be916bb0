#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Eng {

// The platform's thread pool: a fixed set of workers taking jobs in order. Jobs that throw are
// the caller's to guard; the pool only keeps going.
class ThreadPool {
public:
    explicit ThreadPool(int pThreads);
    ~ThreadPool(); // finishes queued and running jobs, then joins
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Submit(std::function<void()> pJob);
    // Blocks until no job is queued or running.
    void WaitIdle();
    int pending();

    // The process's pool, created on first use; its workers are joined at exit.
    static ThreadPool& Shared();

private:
    void WorkerLoop();

    std::mutex mLock;
    std::condition_variable mWake;
    std::condition_variable mIdle;
    std::deque<std::function<void()>> mJobs;
    std::vector<std::thread> mWorkers;
    int mRunning = 0;
    bool mStopping = false;
};

} // namespace Eng
