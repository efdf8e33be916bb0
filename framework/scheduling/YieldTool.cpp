/*
 * Hands out wait objects for routines, shared while enabled is set and freshly made otherwise. The
 * frame-end and physics-step waits are single objects built at static initialisation; waits in
 * seconds are cached by duration at their first request and found again by a linear search.
 */
#include "framework/scheduling/YieldTool.h"

#include <cmath>

namespace Lorq {

const std::shared_ptr<const Eng::WaitForEndOfFrame> YieldTool::sEndOfFrame = std::make_shared<Eng::WaitForEndOfFrame>();
const std::shared_ptr<const Eng::WaitForFixedUpdate> YieldTool::sFixedUpdate = std::make_shared<Eng::WaitForFixedUpdate>();
std::vector<std::pair<float, std::shared_ptr<const Eng::WaitForSeconds>>> YieldTool::sWaitForSecondsYielders = [] {
    std::vector<std::pair<float, std::shared_ptr<const Eng::WaitForSeconds>>> cache;
    cache.reserve(100);
    return cache;
}();

std::shared_ptr<const Eng::WaitForEndOfFrame> YieldTool::EndOfFrame() {
    ++sInternalCounter;
    return enabled ? sEndOfFrame : std::make_shared<Eng::WaitForEndOfFrame>();
}

std::shared_ptr<const Eng::WaitForFixedUpdate> YieldTool::FixedUpdate() {
    ++sInternalCounter;
    return enabled ? sFixedUpdate : std::make_shared<Eng::WaitForFixedUpdate>();
}

std::shared_ptr<const Eng::WaitForSeconds> YieldTool::GetWaitForSeconds(float pSeconds) {
    ++sInternalCounter;
    if (!enabled) return std::make_shared<Eng::WaitForSeconds>(Eng::WaitForSeconds{pSeconds});
    // The first entry within the tolerance wins: after a request for 0.5, one for 0.500005 gets
    // the 0.5 object.
    for (const auto& [seconds, wait] : sWaitForSecondsYielders)
        if (std::fabs(seconds - pSeconds) <= kTolerance) return wait;
    auto wait = std::make_shared<Eng::WaitForSeconds>(Eng::WaitForSeconds{pSeconds});
    sWaitForSecondsYielders.emplace_back(pSeconds, wait);
    return wait;
}

// Drops only the cache's references; a caller still holding a wait keeps it alive.
void YieldTool::ClearWaitForSeconds() { sWaitForSecondsYielders.clear(); }

} // namespace Lorq
