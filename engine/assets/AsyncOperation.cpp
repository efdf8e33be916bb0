#include "engine/assets/AsyncOperation.h"

#include <chrono>
#include <thread>
#include <vector>

#include "engine/base/LifeToken.h"
#include "engine/base/Log.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/threads/ThreadPool.h"

namespace Eng {

namespace {
std::vector<std::shared_ptr<AsyncOperation>> sPending;
std::vector<std::shared_ptr<AsyncOperation>> sPumping;
// The pump is registered once per engine run: its loop callback holds the token, so when the
// engine shuts down and drops its callbacks, this expires.
LifeToken::Watcher sPump;
} // namespace

void AsyncOperation::Start(const std::shared_ptr<AsyncOperation>& pOp, std::function<void()> pWork) {
    if (sPump.expired()) {
        sPending.clear(); // left from an earlier engine run: they never complete
        LifeToken token;
        sPump = token.Watch();
        PlayerLoop::AddLoopCallback(LoopPhase::Input, [token] { Pump(); });
    }
    sPending.push_back(pOp);
    ThreadPool::Shared().Submit([pOp, work = std::move(pWork)] {
        try {
            work();
        } catch (const std::exception& e) {
            pOp->mWorkerError = std::string("asset operation failed on a worker: ") + e.what();
        }
        pOp->mWorkDone.store(true, std::memory_order_release);
    });
}

void AsyncOperation::WaitForWork(const AsyncOperation& pOp) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!pOp.mWorkDone.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
}

int AsyncOperation::pendingCount() { return static_cast<int>(sPending.size()); }

void AsyncOperation::Pump() {
    if (sPending.empty()) return;
    // Completions may start new operations; those wait for the next frame.
    sPumping.swap(sPending);
    for (std::size_t i = 0; i < sPumping.size(); ++i) {
        std::shared_ptr<AsyncOperation>& op = sPumping[i];
        // On the virtual clock a run must not depend on how fast the workers happen to be, so an
        // operation always completes in the frame after it started: the frame waits for its work.
        if (PlayerLoop::usesVirtualClock()) WaitForWork(*op);
        if (!op->mWorkDone.load(std::memory_order_acquire)) {
            sPending.push_back(std::move(op));
            continue;
        }
        std::shared_ptr<AsyncOperation> done = std::move(op);
        if (!done->mWorkerError.empty()) Log::Error(done->mWorkerError);
        done->Complete();
        done->mDone = true;
        if (done->completed) {
            auto callback = std::move(done->completed);
            PlayerLoop::Guard("asset operation completion", nullptr, [&] { callback(*done); });
        }
    }
    sPumping.clear();
}

} // namespace Eng
