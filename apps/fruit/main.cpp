// fruit: the fruit-merge game. Boots the engine, puts the game's launch component on the "Launch"
// scene (it starts the framework, loads the map "main" and enters the game) and runs the frame loop.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>

#include "BoardFacts.h"
#include "QuitSignals.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/base/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/app/FrameworkProcess.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/ModuleEntry.h"
#include "framework/kit/TovlinKit.h"
#include "framework/resources/GamePath.h"
#include "framework/util/RandomTool.h"
#include "framework/resources/SceneManager.h"
#include "game/GameApp.h"
#include "game/GameComponents.h"
#include "game/MoLaunch.h"
#include "framework/platform/SettingManager.h"

namespace {

struct Options {
    bool headless = false;
    bool autoplay = false;
    int rounds = 3;
    unsigned seed = 1;
    std::string dataDir;
    std::string streamingDir;
    long long frames = 0;
    std::string report;
    std::string screenshot;
};

} // namespace

int main(int argc, char** argv) {
    Options opt;
    CLI::App app{"fruit - drop fruits, merge them, keep the heap below the line"};
    app.set_version_flag("--version", "fruit " LORQ_VERSION);
    app.add_flag("--headless", opt.headless, "Run without a window, on a virtual clock");
    app.add_flag("--autoplay", opt.autoplay, "Let a simple bot play");
    app.add_option("--rounds", opt.rounds, "Rounds to autoplay")->check(CLI::Range(1, 100000));
    app.add_option("--seed", opt.seed, "Random seed")->check(CLI::Range(0u, 4294967295u));
    app.add_option("--data-dir", opt.dataDir, "Folder for save files and preferences");
    app.add_option("--streaming-dir", opt.streamingDir, "Folder of the built-in asset bundles");
    app.add_option("--frames", opt.frames, "Stop after this many frames (0: run until quit)")
        ->check(CLI::Range(0LL, 1000000000000LL));
    app.add_option("--report", opt.report, "Report format of autoplay rounds")->check(CLI::IsMember({"json"}));
    app.add_option_function<std::string>("--settings", [](const std::string& pFile) { Lorq::SettingManager::UseSettingsFile(pFile); }, "Settings file to use instead of the built-in VelqorSetting (also $LORQ_SETTINGS)");
    app.add_option("--screenshot", opt.screenshot, "Write a screenshot of the last frame to this PNG file");
    CLI11_PARSE(app, argc, argv);

    // The play field, the bot and the game's reports come with the game itself.
    if (opt.autoplay || !opt.report.empty() || !opt.screenshot.empty() || app.count("--rounds") > 0)
        std::fprintf(stderr, "fruit: --autoplay, --rounds, --report and --screenshot need the game's play field, "
                             "which this build does not have yet; they are ignored\n");
    Lorq::RandomTool::Seed(opt.seed);
    if (!opt.dataDir.empty()) Eng::Paths::SetPersistentDataPath(opt.dataDir);
    if (!opt.streamingDir.empty()) Eng::Paths::SetStreamingAssetsPath(opt.streamingDir);

    // The built-in bundles are the game: without them nothing can start.
    const std::string bundleDir = Lorq::GamePath::interAssetsPath();
    if (std::error_code ec; !std::filesystem::is_directory(bundleDir, ec)) {
        std::fprintf(stderr, "fruit: the built-in bundle folder %s is missing (streaming assets folder %s; "
                             "set it with --streaming-dir or $LORQ_STREAMING_DIR)\n",
                     bundleDir.c_str(), Eng::Paths::streamingAssetsPath().c_str());
        return 1;
    }
    Fruit::QuitSignals::Install();

    // No window backend yet: every run is headless on the virtual clock.
    ZK::Fruit::Vimble::GameComponents::Register();
    Eng::Application::Boot({.virtualClock = true, .headless = true});
    Eng::Application::AddStartupHook(&Lorq::TovlinApp::OnSceneLoaded);
    Eng::Application::AddStartupHook(&Lorq::Kit::TovlinKit::Init);
    Eng::SceneManager::RegisterScene("Launch", [](Eng::Scene&) {
        Eng::GameObject::Create("Launch")->AddComponent<ZK::Fruit::Vimble::MoLaunch>();
    });
    Eng::Application::LoadFirstScene("Launch");

    std::printf("fruit: %s\n", Fruit::BoardFactsLine().c_str());
    std::fflush(stdout);

    // A quit (signal or frame limit) is asked for at the start of a frame, so that frame delivers
    // it: quit hooks write the saves before the summary.
    long long frames = 0;
    Eng::Application::AddLoopCallback(Eng::LoopPhase::Input, [&frames, limit = opt.frames] {
        ++frames;
        if (Fruit::QuitSignals::requested() || (limit > 0 && frames >= limit)) Eng::Application::Quit();
    });
    const auto start = std::chrono::steady_clock::now();
    Eng::Application::Run();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    std::printf("%s\n", fmt::format("fruit: {} frames, {:.2f} s game time, map \"main\" {}, {} modules, seed {}, {:.1f} ms wall ({:.1f} us/frame)",
                                    frames, Eng::Time::time(), ZK::Fruit::Vimble::GameApp::isEnterGame ? "loaded" : "not loaded",
                                    Lorq::ModuleEntry::sAllModules.Count(), opt.seed, ms,
                                    frames > 0 ? ms * 1000.0 / static_cast<double>(frames) : 0.0)
                            .c_str());
    Lorq::FrameworkProcess::Reset();
    Eng::Application::Shutdown();
    return ZK::Fruit::Vimble::GameApp::isEnterGame ? 0 : 1;
}
