#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "framework/events/TvGameAction.h"

namespace Lorq {

struct DelayedQueueItem {
    double time = 0; // due time on the game clock, seconds (a float loses frames within hours)
    std::function<void()> action;
};

// The one component that funnels the engine's frame, physics-step, late, pause and quit calls to
// the framework's subscribers, and runs actions handed to the main thread.
class MonoAgent : public Eng::Component {
public:
    const char* TypeName() const override { return "MonoAgent"; }

    TvGameAction<> update;
    TvGameAction<> fixedUpdate;
    TvGameAction<> lateUpdate;
    TvGameAction<bool> applicationPause;
    TvGameAction<> applicationQuit;

    MonoAgent();

    // Runs pAction on the main thread: in the next frame, or once the game clock has moved on by
    // pDelay seconds. Safe from any thread.
    void DelayCall(std::function<void()> pAction, float pDelay);
    // Drops every subscription and queued action and stops the routines running on the agent.
    void Clear();

    // Messages from the native host, addressed to the root object by name.
    void OnReceiveAndroidData(const std::string& pMsg);
    void OnReceiveIosData(const std::string& pMsg);
    // Where the plug-in bridge takes native messages; set by the bridge when it exists.
    static inline std::function<void(const std::string&)> sAndroidMessageHandler;
    static inline std::function<void(const std::string&)> sIosMessageHandler;
    // What of a message its log line shows (the bridge hides ids); the whole text when unset.
    static inline std::function<std::string(std::string_view)> sMessageLogFilter;

    int pendingActionCount();
    int pendingDelayedCount();

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationPause(bool pPaused) override;
    void OnApplicationQuit() override;

private:
    std::mutex mActionsLock;
    std::vector<std::function<void()>> mActions;
    std::vector<std::function<void()>> mCurrentActions;
    std::mutex mDelayedLock;
    std::vector<DelayedQueueItem> mDelayed;
    std::vector<DelayedQueueItem> mCurrentDelayed;
    bool mRunningBatch = false;
    bool mBatchCancelled = false;
};

} // namespace Lorq
