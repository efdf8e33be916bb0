#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace Eng {

// An asset operation whose work runs on the thread pool and completes on the main thread, in the
// player loop's input phase of a later frame: never within the frame it was started in. On the real
// clock a frame never waits for a worker; on the virtual clock (tests, bots, benchmarks) the next
// frame does, so a run does not depend on worker speed. Operations still running when the engine
// is booted again never complete.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return mDone; }
    float progress() const { return mDone ? 1.0f : 0.0f; }

    // Main thread, once, after the operation's results are in place.
    std::function<void(AsyncOperation&)> completed;

    // Runs pWork on a worker; pOp completes in the first frame after the work is done.
    static void Start(const std::shared_ptr<AsyncOperation>& pOp, std::function<void()> pWork);
    // Operations waiting for their completion step.
    static int pendingCount();

protected:
    // Main thread: move the worker's results into the operation's public state.
    virtual void Complete() {}

private:
    static void Pump();
    static void WaitForWork(const AsyncOperation& pOp);

    std::atomic<bool> mWorkDone{false};
    std::string mWorkerError;
    bool mDone = false;
};

} // namespace Eng
