// fruit: the fruit-merge game. Until the game's own scenes exist it boots the engine and the
// framework on the "Launch" scene and runs the frame loop.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <fmt/format.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/base/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/app/FrameworkProcess.h"
#include "framework/base/ModuleEntry.h"
#include "framework/util/RandomTool.h"
#include "framework/app/TovlinApp.h"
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
    app.add_flag("--headless", opt.headless, "Run without a window, on a virtual clock");
    app.add_flag("--autoplay", opt.autoplay, "Let a simple bot play");
    app.add_option("--rounds", opt.rounds, "Rounds to autoplay")->check(CLI::PositiveNumber);
    app.add_option("--seed", opt.seed, "Random seed");
    app.add_option("--data-dir", opt.dataDir, "Folder for save files and preferences");
    app.add_option("--streaming-dir", opt.streamingDir, "Folder of the built-in asset bundles");
    app.add_option("--frames", opt.frames, "Stop after this many frames (0: run until quit)")->check(CLI::NonNegativeNumber);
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

    // No window backend yet: every run is headless on the virtual clock.
    ZK::Fruit::Vimble::GameComponents::Register();
    Eng::Application::Boot({.virtualClock = true, .headless = true});
    Eng::Application::AddStartupHook(&Lorq::TovlinApp::OnSceneLoaded);
    Eng::SceneManager::RegisterScene("Launch", [](Eng::Scene&) {
        Eng::GameObject::Create("Launch")->AddComponent<ZK::Fruit::Vimble::MoLaunch>();
    });
    Eng::Application::LoadFirstScene("Launch");

    const auto start = std::chrono::steady_clock::now();
    const long long frames = Eng::Application::Run(opt.frames > 0 ? opt.frames : 600);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    std::printf("%s\n", fmt::format("fruit: {} frames, {:.2f} s game time, map \"main\" {}, {} modules, seed {}, {:.1f} ms wall ({:.1f} us/frame)",
                                    frames, Eng::Time::time(), ZK::Fruit::Vimble::GameApp::isEnterGame ? "loaded" : "not loaded",
                                    Lorq::ModuleEntry::sAllModules.Count(), opt.seed, ms,
                                    frames > 0 ? ms * 1000.0 / static_cast<double>(frames) : 0.0)
                            .c_str());
    Lorq::FrameworkProcess::Reset();
    Eng::Application::Shutdown();
    return 0;
}
