#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/core/Input.h"

namespace LorqTest {

struct EngineHostOptions {
    std::function<void()> buildLaunchScene; // objects of the "Launch" scene
    bool echoLog = false;                   // also print captured lines
    std::filesystem::path persistentDir;    // reuse this folder (kept afterwards) to test restarts
    std::function<void()> beforeLaunch;     // runs after boot, before "Launch" loads (start-up hooks)
    bool openWindow = false;                // a desktop window (SDL's video driver) instead of headless
};

// A headless engine on a virtual clock (one frame = 1/60 s) with fresh temporary persistent and
// streaming folders, captured log lines, and stepping of frames, physics steps and time. Engine
// tests use it alone; TestHost adds the framework on top.
class EngineHost {
public:
    explicit EngineHost(EngineHostOptions pOptions = {});
    virtual ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    void Frame(int pCount = 1);
    // Runs frames until pCount more physics steps have run.
    void PhysicsSteps(int pCount);
    // Runs frames until the game clock has moved on by at least pSeconds.
    void AdvanceGame(float pSeconds);
    // Runs frames until the real clock has moved on by at least pSeconds (also when time is frozen).
    void AdvanceReal(double pSeconds);
    // Runs frames until pDone holds, giving worker threads wall-clock time between frames (virtual
    // frames take well under a microsecond). Returns the frames run, or -1 after pMaxWallSeconds.
    int FrameUntil(const std::function<bool()>& pDone, double pMaxWallSeconds = 10);

    void PointerDown(float pX, float pY) { Eng::Input::InjectPointerDown({pX, pY}); }
    void PointerUp(float pX, float pY) { Eng::Input::InjectPointerUp({pX, pY}); }
    void Tap(float pX, float pY);
    void Key(Eng::KeyCode pKey);
    // Sends text to the root object's Android receiver as the native host does, and runs the frame
    // that delivers it.
    void NativeMessage(const std::string& pText);

    const std::filesystem::path& persistentDir() const { return mPersistent; }
    const std::filesystem::path& streamingDir() const { return mStreaming; }

    // Captured log lines (all levels) and errors only.
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    bool LogContains(const std::string& pText) const;
    int CountLines(const std::string& pText) const;
    void ClearLog();

    int physicsStepCount() const { return mPhysicsSteps; }

private:
    std::filesystem::path mRoot, mPersistent, mStreaming;
    int mPhysicsSteps = 0;
};

} // namespace LorqTest
