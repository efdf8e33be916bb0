// fruit: the fruit-merge game. In a window it plays with the mouse and touch; headless it runs on
// the virtual clock, optionally with the autoplay bot, its report and screenshots.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <vector>

#include "AutoplayBot.h"
#include "BoardFacts.h"
#include "FocusPause.h"
#include "FrameCapture.h"
#include "QuitSignals.h"
#include "engine/app/Application.h"
#include "engine/base/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/Time.h"
#include "framework/app/FrameworkProcess.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/ModuleEntry.h"
#include "framework/kit/TovlinKit.h"
#include "framework/resources/GamePath.h"
#include "framework/platform/SettingManager.h"
#include "framework/util/RandomTool.h"
#include "game/GameApp.h"
#include "game/GameComponents.h"
#include "game/MoLaunch.h"
#include "engine/loop/PlayerLoop.h"
#ifdef __EMSCRIPTEN__
#include "web/WebHost.h"
#endif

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
    std::vector<std::string> screenshotEvery;
};

// A round the bot cannot finish in this many game minutes means the game is stuck.
constexpr long long kFramesPerRoundLimit = 60LL * 60 * 8;

// What one run keeps from its start to its end, for whichever loop drives the frames.
struct Session {
    Options opt;
    int every = 0;
    long long frames = 0;
    std::unique_ptr<Fruit::AutoplayBot> bot;
    Fruit::FocusPause focus;
    std::unique_ptr<Fruit::FrameCapture> capture;
    std::chrono::steady_clock::time_point start;
};

int Finish(Session& pRun);

// Start's answer when the game runs; any other is the exit code (--help, --version, a bad start).
constexpr int kRunning = -1;

// Parses the flags and starts the game.
int Start(Session& pRun, int argc, char** argv) {
    Options& opt = pRun.opt;
    CLI::App app{"fruit - drop fruits, merge them, keep the heap below the line"};
    app.set_version_flag("--version", "fruit " LORQ_VERSION);
    app.add_flag("--headless", opt.headless, "Run without a window, on a virtual clock");
    app.add_flag("--autoplay", opt.autoplay, "Let the bot play whole rounds through the screens");
    app.add_option("--rounds", opt.rounds, "Rounds to autoplay")->check(CLI::Range(1, 100000));
    app.add_option("--seed", opt.seed, "Random seed")->check(CLI::Range(0u, 4294967295u));
    app.add_option("--data-dir", opt.dataDir, "Folder for save files and preferences");
    app.add_option("--streaming-dir", opt.streamingDir, "Folder of the built-in asset bundles");
    app.add_option("--frames", opt.frames, "Stop after this many frames (0: run until quit)")
        ->check(CLI::Range(0LL, 1000000000000LL));
    app.add_option("--report", opt.report, "Write the autoplay report (JSON) to this file; \"json\" prints it");
    app.add_option_function<std::string>("--settings", [](const std::string& pFile) { Lorq::SettingManager::UseSettingsFile(pFile); },
                                         "Settings file to use instead of the built-in VelqorSetting (also $LORQ_SETTINGS)");
    app.add_option("--screenshot", opt.screenshot, "Write a screenshot of the last frame to this PNG file");
    app.add_option("--screenshot-every", opt.screenshotEvery, "N DIR: a screenshot every N frames into DIR")->expected(2);
    CLI11_PARSE(app, argc, argv);

    int& every = pRun.every;
    if (!opt.screenshotEvery.empty()) {
        every = std::atoi(opt.screenshotEvery[0].c_str());
        if (every <= 0) {
            std::fprintf(stderr, "fruit: --screenshot-every needs a positive frame count, not \"%s\"\n", opt.screenshotEvery[0].c_str());
            return 2;
        }
    }
    if (!opt.report.empty() && !opt.autoplay) std::fprintf(stderr, "fruit: --report describes autoplay rounds; without --autoplay it is empty\n");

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

    ZK::Fruit::Vimble::GameComponents::Register();
    // With a display: a portrait window at 60 frames per second (vsync) on the wall clock, played
    // with the mouse and touch, letter-boxed when resized.
#ifdef __EMSCRIPTEN__
    // The browser's bot plays on the virtual clock too, so a seed plays the rounds it plays headless.
    const bool virtualClock = opt.headless || opt.autoplay;
#else
    const bool virtualClock = opt.headless;
#endif
    Eng::Application::Boot({.virtualClock = virtualClock,
                            .headless = opt.headless,
                            .openWindow = !opt.headless,
                            .windowTitle = "Fruit Merge",
                            .windowWidth = 450,
                            .windowHeight = 800});
    Eng::Application::AddStartupHook(&Lorq::TovlinApp::OnSceneLoaded);
    Eng::Application::AddStartupHook(&Lorq::Kit::TovlinKit::Init);
    Eng::SceneManager::RegisterScene("Launch", [](Eng::Scene&) {
        Eng::GameObject::Create("Launch")->AddComponent<ZK::Fruit::Vimble::MoLaunch>();
    });
    Eng::Application::LoadFirstScene("Launch");
    // With the report on standard output, it is all that goes there.
    std::FILE* lines = opt.report == "json" ? stderr : stdout;
    std::fprintf(lines, "fruit: %s\n", Fruit::BoardFactsLine().c_str());
    std::fflush(lines);
    // A signal asks for a quit at the start of a frame, so that frame delivers it: quit hooks
    // write the saves before the summary.

    if (opt.autoplay) {
        pRun.bot = std::make_unique<Fruit::AutoplayBot>(opt.rounds, opt.seed);
        pRun.bot->Attach();
    }
    if (!opt.headless) pRun.focus.Attach();
    pRun.capture = std::make_unique<Fruit::FrameCapture>(every, every > 0 ? opt.screenshotEvery[1] : std::string());
    pRun.capture->Attach();

    long long limit = opt.frames;
    if (pRun.bot && limit == 0) limit = kFramesPerRoundLimit * opt.rounds;
    // A quit (signal or frame limit) is asked for at the start of a frame, so that frame delivers
    // it: quit hooks write the saves before the summary.
    Eng::PlayerLoop::AddLoopCallback(Eng::LoopPhase::Input, [&frames = pRun.frames, limit] {
        ++frames;
        if (Fruit::QuitSignals::requested() || (limit > 0 && frames >= limit)) Eng::PlayerLoop::Quit();
    });
    pRun.start = std::chrono::steady_clock::now();
    return kRunning;
}

int Finish(Session& pRun) {
    const Options& opt = pRun.opt;
    const long long frames = pRun.frames;
    auto& bot = pRun.bot;
    Fruit::FrameCapture& capture = *pRun.capture;
    std::FILE* lines = opt.report == "json" ? stderr : stdout;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pRun.start).count();

    int code = ZK::Fruit::Vimble::GameApp::isEnterGame ? 0 : 1;
    if (!opt.screenshot.empty() && !capture.WriteLast(opt.screenshot)) code = 1;
    if (bot) {
        bot->Detach();
        Fruit::AutoplayReport& report = bot->report();
        report.frames = frames;
        report.wallSeconds = ms / 1000.0;
        report.peakMemoryKb = Fruit::AutoplayReport::PeakMemoryKb();
        if (!bot->finished()) {
            std::fprintf(stderr, "fruit: autoplay finished %zu of %d rounds in %lld frames\n", report.rounds.size(), opt.rounds, frames);
            code = 1;
        }
        if (opt.report == "json") std::fputs(report.ToJson().c_str(), stdout);
        else if (!opt.report.empty() && !report.Write(opt.report)) code = 1;
#ifdef __EMSCRIPTEN__
        Fruit::WebHost::PublishReport(report.ToJson(), code);
#endif
        std::fprintf(lines, "%s\n", report.Summary().c_str());
    } else {
        std::printf("%s\n", fmt::format("fruit: {} frames, {:.2f} s game time, map \"main\" {}, {} modules, seed {}, {:.1f} ms wall ({:.1f} us/frame)",
                                        frames, Eng::Time::time(), ZK::Fruit::Vimble::GameApp::isEnterGame ? "loaded" : "not loaded",
                                        Lorq::ModuleEntry::sAllModules.Count(), opt.seed, ms,
                                        frames > 0 ? ms * 1000.0 / static_cast<double>(frames) : 0.0)
                                .c_str());
    }
    capture.Detach();
    pRun.focus.Detach();
    Lorq::FrameworkProcess::Reset();
    Eng::Application::Shutdown();
    return code;
}

} // namespace

#ifndef __EMSCRIPTEN__
int main(int argc, char** argv) {
    Session run;
    if (const int exit = Start(run, argc, argv); exit != kRunning) return exit;
    Eng::Application::Run();
    return Finish(run);
}
#else
// In the browser the page's animation frames drive the same player loop, once the data folder
// has been read back from IndexedDB.
int main() {
    static Session sRun;
    Fruit::WebHost::Begin([](std::vector<char*>& pArgs) {
        if (const int exit = Start(sRun, static_cast<int>(pArgs.size()), pArgs.data()); exit != kRunning) {
            Fruit::WebHost::PublishExit(exit);
            return;
        }
        Fruit::WebHost::RunFrames([] {
            Eng::PlayerLoop::RunFrame();
            if (!Eng::PlayerLoop::hasQuit()) return true;
            Fruit::WebHost::PublishExit(Finish(sRun));
            return false;
        });
    });
    return 0;
}
#endif
