#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/loop/Routine.h"

namespace Lorq {

// Shared wait objects for routines, so routines that wait every frame allocate nothing.
// Use: `co_await *YieldTool::GetWaitForSeconds(0.5f);`
class YieldTool {
public:
    static inline bool enabled = true;
    static inline int sInternalCounter = 0;

    static std::shared_ptr<const Eng::WaitForEndOfFrame> EndOfFrame();
    static std::shared_ptr<const Eng::WaitForFixedUpdate> FixedUpdate();
    // A wait of scaled seconds; durations within 0.00001 share one object.
    static std::shared_ptr<const Eng::WaitForSeconds> GetWaitForSeconds(float pSeconds);
    static void ClearWaitForSeconds();

private:
    static constexpr float kTolerance = 0.00001f;
    static const std::shared_ptr<const Eng::WaitForEndOfFrame> sEndOfFrame;
    static const std::shared_ptr<const Eng::WaitForFixedUpdate> sFixedUpdate;
    static std::vector<std::pair<float, std::shared_ptr<const Eng::WaitForSeconds>>> sWaitForSecondsYielders;
};

} // namespace Lorq
