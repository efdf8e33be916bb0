#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Eng {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, WindowsEditor, OSXEditor, IPhonePlayer, Android, WebGLPlayer };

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
    // An ad ends by itself once it is over, as it does headless, instead of waiting for its close
    // button: for a bot playing in a window on the virtual clock, so a seed plays the same rounds
    // it plays headless.
    bool adsEndThemselves = false;
};

// Boot and shut-down of the engine. The frames themselves are the player loop's
// (engine/loop/PlayerLoop.h): Run drives it on the desktop, a browser's frame callback calls
// PlayerLoop::RunFrame once per animation frame.
class Application {
public:
    // Starts a fresh engine: clocks at zero, no scenes, no objects.
    static void Boot(const ApplicationOptions& pOptions = {});
    // Loads the first scene and runs the start-up hooks, before any component's Start.
    static void LoadFirstScene(const std::string& pName);
    // Destroys every object and scene and forgets all hooks.
    static void Shutdown();

    // The desktop loop: frames until the quit is delivered or pMaxFrames (0: no limit), paced to
    // targetFrameRate on the real clock.
    static std::int64_t Run(std::int64_t pMaxFrames = 0);

    static bool isHeadless();
    // Nobody is there to close an ad: headless, or adsEndThemselves.
    static bool adsEndThemselves();
    // Counts Boot calls: engine services that join the loop lazily rejoin after a new Boot.
    static std::uint64_t bootId();
    static int targetFrameRate;

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform pPlatform);

    // Static hooks run once after the first scene's objects exist (the phone engine's start-up
    // attribute). Hooks survive Boot; Shutdown keeps them too.
    static void AddStartupHook(std::function<void()> pHook);
    static void ClearStartupHooks();
};

} // namespace Eng
