#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/events/TvGameAction.h"

namespace Lorq::Kit {

// A persistent cool-down: the end of its current period lives in the preference store, so it
// survives restarts and catches up on periods that ran out while the application was closed.
// It ticks once per real second. All cool timers share one timer id, so starting one stops the
// ticking of any other. Main thread only.
class CoolTimer : public std::enable_shared_from_this<CoolTimer> {
public:
    static constexpr const char* kCoolTimerKey = "mCoolTimerKey001";

    std::string id;
    std::int64_t endTime = 0;  // UTC seconds when the current period ends
    int gap = 0;               // seconds per period
    std::int64_t mCounter = 0; // seconds left in the current period

    TvGameAction<int> secondAction; // seconds left, every second
    TvGameAction<int> addAction;    // number of finished periods
    TvGameAction<> completeAction;  // the countdown reached 0

    // Resumes the stored cool-down of pId or starts one of pGap seconds. A gap below one second is
    // misuse (the catch-up divides by it) and raises the framework exception.
    static std::shared_ptr<CoolTimer> StartTimer(const std::string& pId, int pGap, std::function<void(int)> pSecond,
                                                 std::function<void(int)> pAdd, std::function<void()> pComplete);
    // Deletes the stored end time of pId.
    static void ClearTimer(const std::string& pId);
    static std::string IdToKey(const std::string& pId);

    void Start();
    void ExtraAdd();
    void CreateTimer();
    void StopTimer();
    void SecondUpdate();
    void EndTimer();
};

} // namespace Lorq::Kit
