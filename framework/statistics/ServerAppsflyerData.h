#pragma once
#include <memory>

#include "framework/statistics/EventerArgs.h"

namespace Lorq::Module::Statistic {

// The flat AppsFlyer value map of server-style events: one map, created on first use and updated
// in place by every Refresh.
class ServerAppsflyerData {
public:
    static std::shared_ptr<EventValues> Refresh(const EventerArgs& pArgs);
    // Drops the map (a fresh process).
    static void Reset() { sData = nullptr; }

private:
    static inline std::shared_ptr<EventValues> sData;
};

} // namespace Lorq::Module::Statistic
