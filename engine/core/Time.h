#pragma once
#include <cstdint>

namespace Eng {

// The engine's clocks as seen by game code. The Application advances them; everything reads them.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    static float time() { return sTime; }                       // scaled game seconds since start
    static float unscaledTime() { return sUnscaledTime; }       // real seconds at the start of this frame
    static float realtimeSinceStartup();                         // real seconds now
    static float deltaTime() { return sInFixedStep ? sFixedDeltaTime : sDeltaTime; }
    static float unscaledDeltaTime() { return sUnscaledDeltaTime; }
    static float fixedDeltaTime() { return sFixedDeltaTime; }
    static float fixedTime() { return sFixedTime; }
    static float timeScale() { return sTimeScale; }
    static void SetTimeScale(float pScale) { sTimeScale = pScale < 0 ? 0 : pScale; }
    static std::int64_t frameCount() { return sFrameCount; }
    static bool inFixedTimeStep() { return sInFixedStep; }

private:
    friend class Application;
    static void Reset();

    static inline float sTime = 0;
    static inline float sUnscaledTime = 0;
    static inline float sDeltaTime = 0;
    static inline float sUnscaledDeltaTime = 0;
    static inline float sFixedDeltaTime = kFixedDeltaTime;
    static inline float sFixedTime = 0;
    static inline float sTimeScale = 1;
    static inline std::int64_t sFrameCount = 0;
    static inline bool sInFixedStep = false;
};

} // namespace Eng
