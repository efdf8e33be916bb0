#pragma once
#include <atomic>
#include <cstdint>

namespace Eng {

// The engine's clocks as seen by game code. The player loop advances them; everything reads them.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    // Scaled game seconds since start; inside a physics step, the time of that step.
    static float time() { return static_cast<float>(sInFixedStep ? sFixedTime : sTime); }
    static double timeAsDouble() { return sInFixedStep ? sFixedTime : sTime; }
    static float unscaledTime() { return static_cast<float>(sUnscaledTime); } // real seconds at this frame's start
    static double unscaledTimeAsDouble() { return sUnscaledTime; }
    static float realtimeSinceStartup(); // real seconds now
    static float deltaTime() { return sInFixedStep ? sFixedDeltaTime : sDeltaTime; }
    static float unscaledDeltaTime() { return sUnscaledDeltaTime; }
    static float fixedDeltaTime() { return sFixedDeltaTime; }
    static float fixedTime() { return static_cast<float>(sFixedTime); }
    static float timeScale() { return sTimeScale; }
    static void SetTimeScale(float pScale) { sTimeScale = pScale < 0 ? 0 : pScale; }
    // Readable from any thread (log lines carry it).
    static std::int64_t frameCount() { return sFrameCount.load(std::memory_order_relaxed); }
    static bool inFixedTimeStep() { return sInFixedStep; }

private:
    friend class PlayerLoop;
    static void Reset();

    static inline double sTime = 0;
    static inline double sUnscaledTime = 0;
    static inline float sDeltaTime = 0;
    static inline float sUnscaledDeltaTime = 0;
    static inline float sFixedDeltaTime = kFixedDeltaTime;
    static inline double sFixedTime = 0;
    static inline float sTimeScale = 1;
    static inline std::atomic<std::int64_t> sFrameCount{0};
    static inline bool sInFixedStep = false;
};

} // namespace Eng
