/*
 * Reads the loop's clock for real time and returns the clocks, step length and time scale to their
 * starting values.
 */
#include "engine/loop/Time.h"

#include "engine/loop/PlayerLoop.h"

namespace Eng {

float Time::realtimeSinceStartup() { return static_cast<float>(PlayerLoop::RealTimeNow()); }

void Time::Reset() {
    sTime = sUnscaledTime = sFixedTime = 0;
    sDeltaTime = sUnscaledDeltaTime = 0;
    sFixedDeltaTime = kFixedDeltaTime;
    sTimeScale = 1;
    sFrameCount = 0;
    sInFixedStep = false;
}

} // namespace Eng
