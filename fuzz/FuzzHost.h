#pragma once
// What every harness shares: a headless engine (and, on request, the framework) on temporary
// folders, booted once per process, with the log silenced so runs stay fast. A finding is a
// crash, a sanitizer report or a broken promise checked with Require.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/SceneManager.h"
#include "framework/app/FrameworkProcess.h"
#include "framework/app/TovlinApp.h"

namespace LorqFuzz {

inline std::filesystem::path Root() {
    static const std::filesystem::path sRoot = [] {
        auto root = std::filesystem::temp_directory_path() / ("lorq-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "persistent");
        std::filesystem::create_directories(root / "streaming" / "res");
        std::atexit(
            [] { std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("lorq-fuzz-" + std::to_string(getpid()))); });
        return root;
    }();
    return sRoot;
}

inline void Boot(bool pFramework) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    Eng::Paths::SetPersistentDataPath((Root() / "persistent").string());
    Eng::Paths::SetStreamingAssetsPath((Root() / "streaming").string());
    Eng::Log::SetSink([](Eng::LogLevel, std::string_view) {});
    Eng::Application::Boot({.virtualClock = true, .headless = true});
    Eng::Application::ClearStartupHooks();
    if (pFramework) {
        Lorq::FrameworkProcess::Reset();
        Eng::Application::AddStartupHook(&Lorq::TovlinApp::OnSceneLoaded);
    }
    Eng::SceneManager::RegisterScene("Launch", [](Eng::Scene&) {});
    Eng::Application::LoadFirstScene("Launch");
    // libFuzzer ends with exit(): take the framework and the engine down first, as a game's
    // main does, before the static registries they point into are destroyed.
    std::atexit([] {
        Lorq::FrameworkProcess::Reset();
        Eng::Application::Shutdown();
    });
}

inline void Require(bool pHolds, const char* pWhat) {
    if (pHolds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", pWhat);
    std::abort();
}

} // namespace LorqFuzz
