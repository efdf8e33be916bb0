#include "framework/scheduling/ThreadManager.h"

#include <chrono>
#include <thread>

#include "engine/threads/ThreadPool.h"
#include "framework/base/TLogger.h"
#include "framework/scheduling/MonoManager.h"
#include "framework/scheduling/ThreadMono.h"

namespace Lorq {

void ThreadManager::OnEvent(ModuleState pState) {
    if (pState == ModuleState::Init) {
        mThreadMono = MonoManager::Instance()->AddComponent<ThreadMono>();
    } else if (pState == ModuleState::Dispose) {
        // Running actions finish on their own; a save write among them keeps its writer alive.
        if (mThreadMono) mThreadMono->Clear();
    }
}

void ThreadManager::RunAsync(std::function<void()> pAction) {
    // Test and take the slot in one step, so callers on several threads cannot pass the cap together.
    int inFlight = sNumThreads.load();
    for (;;) {
        if (inFlight > kMaxThreads - 1) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            inFlight = sNumThreads.load();
        } else if (sNumThreads.compare_exchange_weak(inFlight, inFlight + 1)) {
            break;
        }
    }
    Eng::ThreadPool::Shared().Submit([action = std::move(pAction)] { RunAction(action); });
}

void ThreadManager::RunAction(const std::function<void()>& pAction) {
    // Every failure is logged and the count always goes down, so a bad action cannot eat a slot.
    if (pAction) TLogger::Guard(pAction, "Thread Error ");
    --sNumThreads;
}

void ThreadManager::RunInMainThread(std::function<void()> pAction) {
    if (mThreadMono) mThreadMono->AddAction(std::move(pAction));
    else TLogger::Error("ThreadManager: no main-thread queue (the root object does not exist).");
}

void ThreadManager::RunInMainThread(std::function<void()> pAction, float pTime) {
    if (pTime <= 0) return RunInMainThread(std::move(pAction));
    if (mThreadMono) mThreadMono->After(std::move(pAction), pTime);
    else TLogger::Error("ThreadManager: no main-thread queue (the root object does not exist).");
}

void ThreadManager::WaitAll() {
    while (sNumThreads.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace Lorq
