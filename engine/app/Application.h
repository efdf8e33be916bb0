#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace Eng {

struct EngineInternal;
class Component;
class Object;

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, WindowsEditor, OSXEditor, IPhonePlayer, Android };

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

struct ApplicationOptions {
    bool virtualClock = true; // one frame = 1/60 s, fully deterministic
    bool headless = true;
    // With headless off: open a desktop window (WindowRenderer) showing the screen (Screen's size,
    // 720 x 1280 for this game) letter-boxed, and draw every frame. Pointer positions stay in
    // screen pixels. Without a display the run goes on headless, with one error line.
    bool openWindow = false;
    std::string windowTitle = "Lorq";
    int windowWidth = 450; // first size of the window; it can be resized
    int windowHeight = 800;
};

// The player loop of one frame, always in this order: input; as many physics steps as the clock
// owes (fixed updates, physics, routines waiting for the step); start and update; routines resumed
// per frame; late updates; tweens; rendering; routines waiting for the end of frame; deferred
// destruction.
class Application {
public:
    // Starts a fresh engine: clocks at zero, no scenes, no objects.
    static void Boot(const ApplicationOptions& pOptions = {});
    // Loads the first scene and runs the start-up hooks, before any component's Start.
    static void LoadFirstScene(const std::string& pName);
    // Destroys every object and scene and forgets all hooks.
    static void Shutdown();

    // One frame; on the virtual clock pDelta seconds of real time pass (default 1/60).
    static void RunFrame(double pDelta = -1);
    // Frames until Quit or pMaxFrames (0: no limit).
    static std::int64_t Run(std::int64_t pMaxFrames = 0);

    static void Quit();
    static bool isQuitting();
    // Pause (true) and resume (false) for one reason, as the platform reports them. Components
    // hear OnApplicationPause when the first reason comes and when the last one goes.
    static void SetPaused(bool pPaused, PauseReason pReason = PauseReason::Focus);
    static bool isPaused();
    static bool isPausedFor(PauseReason pReason);

    static bool isHeadless();
    // Counts Boot calls: engine services that join the loop lazily rejoin after a new Boot.
    static std::uint64_t bootId();
    static bool usesVirtualClock();
    static double RealTimeNow();
    static int targetFrameRate;

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform pPlatform);

    // Static hooks run once after the first scene's objects exist (the phone engine's start-up
    // attribute). Hooks survive Boot; Shutdown keeps them too.
    static void AddStartupHook(std::function<void()> pHook);
    static void ClearStartupHooks();
    // A system callback at a fixed point of the frame; returns an id for RemoveLoopCallback.
    static int AddLoopCallback(LoopPhase pPhase, std::function<void()> pCallback);
    static void RemoveLoopCallback(int pId);
    // False once the callback was removed or the engine was shut down since.
    static bool HasLoopCallback(int pId);

    // Routines.
    static RoutineHandle StartRoutine(Routine pRoutine, Component* pHost);
    static void StopRoutinesOf(const Component* pHost);
    static void StopAllRoutines();
    static int runningRoutineCount();

    // Calls a hook under the engine's guard: a thrown exception is logged and swallowed.
    template <class F>
    static void Guard(const char* pWhat, const Component* pHost, F&& pCall) {
        try {
            pCall();
        } catch (...) {
            ReportException(pWhat, pHost, std::current_exception());
        }
    }
    static void ReportException(const char* pWhat, const Component* pHost, std::exception_ptr pError);

private:
    static void RegisterComponent(Component* pComponent);
    static void UnregisterComponent(Component* pComponent);
    static void QueueDestroy(Object* pObj);
    static void DestroyNow(Object* pObj);

    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;
    friend void Destroy(Object*);
    friend void DestroyImmediate(Object*);
    friend struct detail::WaitAwaiter;
    friend class RoutineHandle;
    static void StopRoutine(RoutineState& pState);
    friend struct EngineInternal;
};

} // namespace Eng
