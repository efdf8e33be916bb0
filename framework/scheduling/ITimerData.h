#pragma once
#include <string>

namespace Lorq {

// Fluent configuration of a timer; every setter returns the same timer.
class ITimerData {
public:
    virtual ~ITimerData() = default;
    virtual ITimerData* SetGap(float pGap) = 0;
    virtual ITimerData* SetLoop(int pLoop) = 0;
    virtual ITimerData* SetDelay(float pDelay) = 0;
    virtual ITimerData* SetId(const std::string& pId) = 0;
};

} // namespace Lorq
