#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "framework/scheduling/MonoAgent.h"

namespace Lorq {

// The worker module's main-thread queue, drained every frame on the root object.
class ThreadMono : public Eng::Component {
public:
    ~ThreadMono() override { Clear(); } // takes its waiting actions out of the shared counts

    const char* TypeName() const override { return "ThreadMono"; }

    // Counters let the frame skip the locks when nothing waits; shared by all instances.
    static inline std::atomic<unsigned> sActionCount{0};
    static inline std::atomic<unsigned> sDelayActionCount{0};

    void AddAction(std::function<void()> pAction);
    void After(std::function<void()> pAction, float pTime);
    void Clear();
    void Update() override;

private:
    std::mutex mActionsLock;
    std::vector<std::function<void()>> mActions;
    std::vector<std::function<void()>> mRunActions;
    std::mutex mDelayedLock;
    std::vector<DelayedQueueItem> mDelayed;
    std::vector<DelayedQueueItem> mRunDelayed;
};

} // namespace Lorq
