#pragma once
#include <atomic>
#include <functional>
#include <memory>

#include "framework/base/TvGameModule.h"

namespace Lorq {

class ThreadMono;

class IThreadManager {
public:
    virtual ~IThreadManager() = default;
    virtual void RunAsync(std::function<void()> pAction) = 0;
    virtual void RunInMainThread(std::function<void()> pAction) = 0;
    virtual void RunInMainThread(std::function<void()> pAction, float pTime) = 0;
};

// Runs actions on the platform's thread pool, at most six at once, and hands results back to the
// main thread through its queue on the root object.
class ThreadManager : public TvGameModule, public IThreadManager {
public:
    static constexpr int kMaxThreads = 6;

    void OnEvent(ModuleState pState) override;

    // Blocks the caller in 10 ms steps while six actions are in flight.
    void RunAsync(std::function<void()> pAction) override;
    void RunInMainThread(std::function<void()> pAction) override;
    void RunInMainThread(std::function<void()> pAction, float pTime) override;

    int numThreads() const { return sNumThreads.load(); }
    // Blocks until every action handed to the pool has returned.
    void WaitAll();

private:
    static void RunAction(const std::function<void()>& pAction);

    // Process-wide, like the pool it caps: running actions touch no module, so a reset neither
    // waits for them (an action may itself wait on the main thread) nor leaves them a freed module.
    static inline std::atomic<int> sNumThreads{0};
    std::shared_ptr<ThreadMono> mThreadMono;
};

} // namespace Lorq
