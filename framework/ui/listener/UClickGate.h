#pragma once
#include "engine/loop/Time.h"

namespace Lorq {

// The debounce the listeners share: a press within kGapime real-time seconds of the last accepted
// one (the boundary included) is ignored; an accepted one becomes the new mark. Real time, so a
// paused game still debounces.
struct UClickGate {
    static constexpr float kGapime = 0.3f;

    // Whether a press now passes; pLastTime is the mark (the listener's last accepted press).
    static bool Accept(float& pLastTime) {
        const float now = Eng::Time::realtimeSinceStartup();
        if (now - pLastTime <= kGapime) return false;
        pLastTime = now;
        return true;
    }
};

} // namespace Lorq
