/*
 * Starts and stops the engine's services and paces the main loop. Boot tears down any earlier run,
 * then connects input, scenes, destruction, tweens and drawing to PlayerLoop and opens a window if
 * one is wanted. LoadFirstScene follows, and Run drives frames until a quit or a frame limit. The
 * state is static, so a process has one application at a time.
 */
#include "engine/app/Application.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "engine/assets/UIComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/Destruction.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/SdlEvents.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SceneRenderer.h"

namespace Eng {

// Zero or less turns off the pacing in Run.
int Application::targetFrameRate = 60;

namespace {

struct AppState {
    ApplicationOptions options;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
};

// Boot replaces the options only; the platform keeps its last set value through Boot and Shutdown.
AppState sApp;
std::vector<std::function<void()>> sStartupHooks;
std::uint64_t sBootId = 0;

void PollInput() {
    SdlEvents::Pump();
    Input::BeginFrame();
}

} // namespace

void Application::Boot(const ApplicationOptions& pOptions) {
    // This runs on the first Boot too, so each teardown step has to cope with nothing having been
    // started.
    Shutdown();
    ++sBootId;
    sApp.options = pOptions;
    PlayerLoop::Start(
        pOptions.virtualClock,
        {.pollInput = &PollInput, .processScenes = &SceneManager::ProcessPending, .destroyPending = &Destruction::RunPending});
    Input::Reset();
    Destruction::Reserve();
    PlayerPrefs::Open(std::filesystem::path(Paths::persistentDataPath()) / PlayerPrefs::kFileName);
    AudioDevice::SetDefaultKind(pOptions.headless ? AudioDevice::Kind::Null : AudioDevice::Kind::Mixer);
    if (!pOptions.headless) SdlEvents::Start();
    UIComponents::Register();
    PlayerLoop::AddLoopCallback(LoopPhase::Tween, &Tweens::Step);
    PlayerLoop::AddLoopCallback(LoopPhase::Render, &SceneRenderer::RenderFrame);
    Renderer::SetFrameDrawer(&SceneRenderer::Render);
    if (!pOptions.headless && pOptions.openWindow) {
        auto window = std::make_unique<WindowRenderer>(pOptions.windowTitle, Screen::width(), Screen::height(), pOptions.windowWidth,
                                                       pOptions.windowHeight);
        // On failure the window object is dropped at the end of this block, and the mapper and
        // full-screen backend stay null as Shutdown left them.
        if (window->valid()) {
            SdlEvents::SetPointerMapper(&WindowRenderer::WindowToScreen);
            Screen::SetFullScreenBackend(&WindowRenderer::SwitchCurrentFullScreen, &WindowRenderer::CurrentFullScreen);
            Renderer::SetScreen(std::move(window));
            SceneRenderer::SetDrawEveryFrame(true);
        } else {
            Log::Error("Application: no window could be opened; running without one.");
        }
    }
}

void Application::LoadFirstScene(const std::string& pName) {
    SceneManager::LoadScene(pName, LoadSceneMode::Single);
    // The loop walks the hook list itself, so a hook must not add or clear hooks.
    for (auto& hook : sStartupHooks) PlayerLoop::Guard("start-up hook", nullptr, hook);
}

// Scenes go before preferences and audio, so teardown code can still use both. Preferences are
// written before their store closes. Start-up hooks, the boot id and the options are kept.
void Application::Shutdown() {
    Tweens::KillAll(false);
    PlayerLoop::Stop();
    SceneManager::Reset();
    Destruction::RunPending();
    Destruction::Clear();
    PlayerLoop::Stop(); // what the teardown hooks registered or started goes too
    PlayerLoop::WritePrefsNow();
    PlayerPrefs::Close();
    AudioDevice::Close();
    SceneRenderer::SetDrawEveryFrame(false);
    if (Renderer::hasInstalledScreen()) Renderer::SetScreen(nullptr);
    SdlEvents::SetPointerMapper(nullptr);
    Screen::SetFullScreenBackend(nullptr, nullptr);
    SdlEvents::Stop();
}

// A limit of zero or less means no limit. The frame that asks to quit is still counted.
std::int64_t Application::Run(std::int64_t pMaxFrames) {
    std::int64_t frames = 0;
    auto next = std::chrono::steady_clock::now();
    while (!PlayerLoop::hasQuit() && (pMaxFrames <= 0 || frames < pMaxFrames)) {
        PlayerLoop::RunFrame();
        ++frames;
        if (!sApp.options.virtualClock && targetFrameRate > 0) {
            // Deadlines advance by a fixed step, 16666 microseconds at 60, not from the current
            // time. After a 30 ms first frame the sleep returns at once, and the next deadline is
            // still about 33 ms from the start, so lost time is made up.
            next += std::chrono::microseconds(1000000 / targetFrameRate);
            std::this_thread::sleep_until(next);
        }
    }
    return frames;
}

std::uint64_t Application::bootId() { return sBootId; }
bool Application::isHeadless() { return sApp.options.headless; }

// Headless counts as true whatever the option says, as there is no player to press a close button.
bool Application::adsEndThemselves() { return sApp.options.headless || sApp.options.adsEndThemselves; }
RuntimePlatform Application::platform() { return sApp.platform; }
void Application::SetPlatform(RuntimePlatform pPlatform) { sApp.platform = pPlatform; }

void Application::AddStartupHook(std::function<void()> pHook) { sStartupHooks.push_back(std::move(pHook)); }
void Application::ClearStartupHooks() { sStartupHooks.clear(); }

} // namespace Eng
