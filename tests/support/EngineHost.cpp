/*
 * Boots the engine for a test, loads a "Launch" scene the test fills, and then moves only when the
 * test steps it. The constructor sets folders and log sink before the boot, and the start-up hooks
 * before the scene loads. The stepping calls all come down to Frame(): they repeat it until a
 * count, a clock or a condition is reached. Injected input is followed by frames that let the
 * engine see it. The destructor shuts the engine down while the sink still records, then removes
 * the temporary folders.
 */
#include "support/EngineHost.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

#include "engine/base/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/platform/NativeHost.h"

namespace LorqTest {

namespace {
// Process id and counter keep parallel test runs and successive hosts apart, as in
// lorq-test-4711-0 and lorq-test-4711-1. Process ids get reused, so a leftover folder of the same
// name is emptied first.
std::filesystem::path MakeRoot() {
    static std::atomic<int> sCounter{0};
    auto root = std::filesystem::temp_directory_path() / ("lorq-test-" + std::to_string(getpid()) + "-" + std::to_string(sCounter++));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    return root;
}
} // namespace

EngineHost::EngineHost(EngineHostOptions pOptions) {
    mRoot = MakeRoot();
    mPersistent = pOptions.persistentDir.empty() ? mRoot / "persistent" : pOptions.persistentDir;
    mStreaming = mRoot / "streaming";
    std::filesystem::create_directories(mStreaming);
    Eng::Paths::SetPersistentDataPath(mPersistent.string());
    Eng::Paths::SetStreamingAssetsPath(mStreaming.string());

    const bool echo = pOptions.echoLog;
    // The sink holds this, so the destructor must reset it before the host's vectors go.
    Eng::Log::SetSink([this, echo](Eng::LogLevel level, std::string_view text) {
        lines.emplace_back(text);
        if (level == Eng::LogLevel::Error) errors.emplace_back(text);
        if (echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });

    Eng::Application::Boot({.virtualClock = true, .headless = !pOptions.openWindow, .openWindow = pOptions.openWindow});
    Eng::Application::SetPlatform(Eng::RuntimePlatform::LinuxPlayer);
    Eng::Screen::SetResolution(720, 1280);
    Eng::PlayerLoop::AddLoopCallback(Eng::LoopPhase::PhysicsStep, [this] { ++mPhysicsSteps; });

    // Hooks are static and may remain from an earlier host; clearing them first leaves just those
    // that beforeLaunch adds.
    Eng::Application::ClearStartupHooks();
    if (pOptions.beforeLaunch) pOptions.beforeLaunch();
    auto build = pOptions.buildLaunchScene;
    Eng::SceneManager::RegisterScene("Launch", [build](Eng::Scene&) {
        if (build) build();
    });
    Eng::Application::LoadFirstScene("Launch");
}

EngineHost::~EngineHost() {
    Eng::Application::Shutdown();
    Eng::Application::ClearStartupHooks();
    Eng::Log::ResetSink();
    std::error_code ec;
    // Only mRoot goes: a persistentDir passed in from elsewhere stays for the next host. The error
    // code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(mRoot, ec);
}

void EngineHost::Frame(int pCount) {
    for (int i = 0; i < pCount; ++i) Eng::PlayerLoop::RunFrame();
}

void EngineHost::PhysicsSteps(int pCount) {
    const int target = mPhysicsSteps + pCount;
    // A frame need not run a physics step, so frames are counted separately and capped: 3 steps
    // may take up to 20 frames. With physics stopped the loop ends at the cap.
    for (int guard = 0; mPhysicsSteps < target && guard < pCount * 4 + 8; ++guard) Frame();
}

void EngineHost::AdvanceGame(float pSeconds) {
    // The small allowance absorbs rounding in the summed frame times, which could otherwise cost
    // one extra frame.
    const double end = Eng::Time::timeAsDouble() + pSeconds - 1e-6;
    for (int guard = 0; Eng::Time::timeAsDouble() < end && guard < 1000000; ++guard) Frame();
}

void EngineHost::AdvanceReal(double pSeconds) {
    const double end = Eng::PlayerLoop::RealTimeNow() + pSeconds - 1e-9;
    while (Eng::PlayerLoop::RealTimeNow() < end) Frame();
}

int EngineHost::FrameUntil(const std::function<bool()>& pDone, double pMaxWallSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(pMaxWallSeconds);
    int frames = 0;
    while (!pDone()) {
        if (std::chrono::steady_clock::now() > deadline) return -1;
        Frame();
        ++frames;
        // Sleeps only while the condition is open, so a condition that already holds costs no
        // waiting.
        if (!pDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return frames;
}

void EngineHost::Tap(float pX, float pY) {
    PointerDown(pX, pY);
    // Press and release fall in separate frames, so the press is seen as held for one.
    Frame();
    PointerUp(pX, pY);
    Frame();
}

void EngineHost::NativeMessage(const std::string& pText) {
    Eng::NativeHost::SendMessage(Eng::NativeHost::kRootObject, Eng::NativeHost::kAndroidReceiver, pText);
    Frame();
}

void EngineHost::Key(Eng::KeyCode pKey) {
    Eng::Input::InjectKeyDown(pKey);
    Frame();
    Eng::Input::InjectKeyUp(pKey);
    Frame();
}

bool EngineHost::LogContains(const std::string& pText) const { return CountLines(pText) > 0; }

int EngineHost::CountLines(const std::string& pText) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(pText) != std::string::npos ? 1 : 0;
    return n;
}

void EngineHost::ClearLog() {
    lines.clear();
    errors.clear();
}

} // namespace LorqTest
