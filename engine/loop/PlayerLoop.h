#pragma once
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/loop/Routine.h"

namespace Eng {

class LoopMember;

// Why the application is paused. A phone pauses the game when it goes to the background and
// when an activity of the system's own (an ad) covers it; the game resumes once no reason is left.
enum class PauseReason {
    Focus = 1,   // the window lost the focus (the phone: the app went to the background)
    Covered = 2, // something outside the game covers the screen (the ad SDK's full-screen ad)
};

// Engine systems that join the player loop at fixed points of the frame.
enum class LoopPhase {
    Input,       // after the input state of this frame is known
    PhysicsStep, // each physics step, after the fixed updates: world step and contact callbacks
    Tween,       // after the late updates
    Render,      // after the tweens
};

// The steps of a frame that belong to the rooms above the loop (events and input, scene loads,
// object destruction); the Application hands them in at boot.
struct FrameSteps {
    std::function<void()> pollInput;      // first: this frame's events and input state
    std::function<void()> processScenes;  // after the input phase: scene loads and unloads due
    std::function<void()> destroyPending; // last: objects destroyed during the frame go
};

// The player loop: the clock, the registry of members, routines, the phases and the exception
// guard. One call runs one frame, always in this order: input; as many physics steps as the clock
// owes (fixed updates, physics, routines waiting for the step); start and update; routines resumed
// per frame; late updates; tweens; rendering; routines waiting for the end of frame; deferred
// destruction. A desktop loop and a browser's frame callback both call RunFrame.
class PlayerLoop {
public:
    // A fresh loop: clocks at zero, nothing registered, no routines or phase callbacks.
    static void Start(bool pVirtualClock, FrameSteps pSteps);
    // Stops every routine (their frames are freed) and forgets members and phase callbacks.
    static void Stop();
    // Changed preferences are written on a worker after each frame; this waits for that write and
    // writes what changed since, at once (pause and quit do it too).
    static void WritePrefsNow();

    // One frame; on the virtual clock pDelta seconds of real time pass (default 1/60).
    static void RunFrame(double pDelta = -1);

    static void Quit();
    static bool isQuitting();
    // True once the quit was delivered (OnApplicationQuit ran): no frame should follow.
    static bool hasQuit();
    // Pause (true) and resume (false), as the platform reports focus changes.
    // Pause (true) and resume (false) for one reason, as the platform reports them. Members hear
    // OnApplicationPause when the first reason comes and when the last one goes.
    static void SetPaused(bool pPaused, PauseReason pReason = PauseReason::Focus);
    static bool isPaused();
    static bool isPausedFor(PauseReason pReason);

    static bool usesVirtualClock();
    // How far the clock moved at the start of this frame: the delta handed to RunFrame on the
    // virtual clock (1/60 by default), the real time since the last frame otherwise (before any
    // cap). A frame run with the same steps from a fresh loop sees the same times.
    static double frameStep();
    // Seconds since Start, on the virtual or the real clock.
    static double RealTimeNow();

    // A system callback at a fixed point of the frame; returns an id for RemoveLoopCallback.
    static int AddLoopCallback(LoopPhase pPhase, std::function<void()> pCallback);
    static void RemoveLoopCallback(int pId);
    // False once the callback was removed or the loop was stopped since.
    static bool HasLoopCallback(int pId);

    // Members: registered while attached; their hooks run from the next pass on.
    static void Register(LoopMember* pMember);
    static void Unregister(LoopMember* pMember);

    // Routines.
    static RoutineHandle StartRoutine(Routine pRoutine, LoopMember* pHost);
    static void StopRoutinesOf(const LoopMember* pHost);
    static void StopAllRoutines();
    static int runningRoutineCount();

    // Calls a hook under the loop's guard: a thrown exception is logged and swallowed.
    template <class F>
    static void Guard(const char* pWhat, const LoopMember* pHost, F&& pCall) {
        try {
            pCall();
        } catch (...) {
            ReportException(pWhat, pHost, std::current_exception());
        }
    }
    static void ReportException(const char* pWhat, const LoopMember* pHost, std::exception_ptr pError);

private:
    friend class RoutineHandle;
    static void StopRoutine(RoutineState& pState);
    friend struct LoopInternal;
};

} // namespace Eng
