// fruit: the fruit-merge game. In a window it plays with the mouse and touch; headless it runs on
// the virtual clock, optionally with the autoplay bot, its report and screenshots.
#include <CLI/CLI.hpp>
#include <charconv>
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
#include "engine/base/AtomicFile.h"
#include "engine/base/FolderLock.h"
#include "engine/base/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowRenderer.h"
#include "framework/app/FrameworkProcess.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/ModuleEntry.h"
#include "framework/kit/TovlinKit.h"
#include "framework/persistence/SaveFileWriter.h"
#include "framework/persistence/SaverManager.h"
#include "framework/platform/SettingManager.h"
#include "framework/resources/GamePath.h"
#include "framework/util/RandomTool.h"
#include "game/GameApp.h"
#include "game/GameComponents.h"
#include "game/MoLaunch.h"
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

// Why pText is not a whole number from pLow to pHigh, or empty when it is one.
std::string WholeNumberFault(const std::string& pText, long long pLow, long long pHigh) {
    long long value = 0;
    const char* end = pText.data() + pText.size();
    auto [ptr, ec] = std::from_chars(pText.data(), end, value);
    if (pText.empty() || ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        double real = 0;
        auto [realEnd, realEc] = std::from_chars(pText.data(), end, real);
        const bool isNumber = !pText.empty() && realEnd == end && realEc != std::errc::invalid_argument;
        return fmt::format("\"{}\" is not {}", pText, isNumber ? "a whole number" : "a number");
    }
    if (ec == std::errc::result_out_of_range || value < pLow || value > pHigh)
        return fmt::format("{} is not in the range {} to {}", pText, pLow, pHigh);
    return "";
}

CLI::Validator WholeNumber(long long pLow, long long pHigh) {
    return CLI::Validator([pLow, pHigh](std::string& pText) { return WholeNumberFault(pText, pLow, pHigh); },
                          fmt::format("INT in {} to {}", pLow, pHigh));
}

// --screenshot writes the kind of image its extension names.
std::string ScreenshotFault(const std::string& pPath) {
    if (Eng::Renderer::ImageFileKindOf(pPath) != Eng::Renderer::ImageFileKind::None) return "";
    return fmt::format("\"{}\" names no image kind this writes: end it in .png, .jpg or .jpeg", pPath);
}

constexpr const char* kHeadlessHint = "run with --headless to play without a window (e.g. fruit --headless --autoplay --rounds 3)";

// The exit status of a run that played but could not keep the player's progress.
constexpr int kExitUnsaved = 3;

// Temporary files of writes a killed run left behind; only safe while holding the folder's lock.
void RemoveStaleTemps(const std::string& pDataDir) {
    for (const std::string& folder : {pDataDir, Lorq::SaverManager::savePath()})
        for (const std::string& file : Eng::AtomicFile::RemoveStaleTemps(folder))
            std::fprintf(stderr, "fruit: removed %s, left by a run that was stopped while writing\n", file.c_str());
}

// What one run keeps from its start to its end, for whichever loop drives the frames.
// What ended the run (the summary says so when the map had not loaded by then).
enum class Stop { None, Signal, FrameLimit, MapFailed };

struct Session {
    Options opt;
    std::string dataDir;
    std::unique_ptr<Eng::FolderLock> dataLock; // held from the start to the end of the run
    Stop stop = Stop::None;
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
    app.add_option("--rounds", opt.rounds, "Rounds to autoplay")->check(WholeNumber(1, 100000));
    app.add_option("--seed", opt.seed, "Random seed")->check(WholeNumber(0, 4294967295LL));
    app.add_option("--data-dir", opt.dataDir, "Folder for save files and preferences");
    app.add_option("--streaming-dir", opt.streamingDir, "Folder of the built-in asset bundles");
    app.add_option("--frames", opt.frames, "Stop after this many frames (0: run until quit)")->check(WholeNumber(0, 1000000000000LL));
    app.add_option("--report", opt.report, "Write the autoplay report (JSON) to this file; \"json\" prints it");
    app.add_option_function<std::string>(
        "--settings", [](const std::string& pFile) { Lorq::SettingManager::UseSettingsFile(pFile); },
        "Settings file to use instead of the built-in VelqorSetting (also $LORQ_SETTINGS)");
    app.add_option("--screenshot", opt.screenshot, "Write a screenshot of the last frame to this file (.png, .jpg or .jpeg)")
        ->check(CLI::Validator([](std::string& pPath) { return ScreenshotFault(pPath); }, "FILE.png|FILE.jpg"));
    app.add_option("--screenshot-every", opt.screenshotEvery, "N DIR: a screenshot every N frames into DIR")->expected(2);
    CLI11_PARSE(app, argc, argv);

    int& every = pRun.every;
    if (!opt.screenshotEvery.empty()) {
        if (std::string fault = WholeNumberFault(opt.screenshotEvery[0], 1, 1000000000); !fault.empty()) {
            std::fprintf(stderr, "fruit: --screenshot-every needs a frame count: %s\n", fault.c_str());
            return 2;
        }
        every = std::atoi(opt.screenshotEvery[0].c_str());
    }
    if (!opt.report.empty() && !opt.autoplay)
        std::fprintf(stderr, "fruit: --report describes autoplay rounds; without --autoplay it is empty\n");

    // Without a display a window would open nowhere and the game would run unseen.
    if (std::string why; !opt.headless && !Eng::WindowRenderer::VideoAvailable(&why)) {
        std::fprintf(stderr, "fruit: no display to open a window on (%s); %s\n", why.c_str(), kHeadlessHint);
        return 1;
    }

    Lorq::RandomTool::Seed(opt.seed);
    if (!opt.dataDir.empty()) Eng::Paths::SetPersistentDataPath(opt.dataDir);
    if (!opt.streamingDir.empty()) Eng::Paths::SetStreamingAssetsPath(opt.streamingDir);

    // The built-in bundles are the game: without them nothing can start.
    const std::string bundleDir = Lorq::GamePath::interAssetsPath();
    if (std::error_code ec; !std::filesystem::is_directory(bundleDir, ec)) {
        std::fprintf(stderr,
                     "fruit: the built-in bundle folder %s is missing (streaming assets folder %s; "
                     "set it with --streaming-dir or $LORQ_STREAMING_DIR)\n",
                     bundleDir.c_str(), Eng::Paths::streamingAssetsPath().c_str());
        return 1;
    }
    // One game per data folder: a second one would overwrite the first one's saves.
    const std::string& dataDir = pRun.dataDir = Eng::Paths::persistentDataPath();
    pRun.dataLock = std::make_unique<Eng::FolderLock>(dataDir);
    const Eng::FolderLock& dataLock = *pRun.dataLock;
    if (dataLock.state() == Eng::FolderLock::State::InUse) {
        std::fprintf(stderr, "fruit: the data folder %s is in use by another game (%s); one game per data folder\n", dataDir.c_str(),
                     dataLock.detail().c_str());
        return 1;
    }
    if (dataLock.state() == Eng::FolderLock::State::Unavailable)
        std::fprintf(stderr, "fruit: the data folder %s cannot be locked (%s); another game on it would not be noticed\n", dataDir.c_str(),
                     dataLock.detail().c_str());
    else RemoveStaleTemps(dataDir);
    Fruit::QuitSignals::Install();

    ZK::Fruit::Vimble::GameComponents::Register();
    // With a display: a portrait window at 60 frames per second (vsync) on the wall clock, played
    // with the mouse and touch, letter-boxed when resized.
#ifdef __EMSCRIPTEN__
    // The browser's bot plays on the virtual clock too, and its ads end by themselves, so a seed
    // plays the rounds it plays headless.
    const bool virtualClock = opt.headless || opt.autoplay;
#else
    const bool virtualClock = opt.headless;
#endif
    Eng::Application::Boot({.virtualClock = virtualClock,
                            .headless = opt.headless,
                            .openWindow = !opt.headless,
                            .windowTitle = "Fruit Merge",
                            .windowWidth = 450,
                            .windowHeight = 800,
                            .adsEndThemselves = virtualClock});
    if (!opt.headless && !Eng::Renderer::hasInstalledScreen()) {
        std::fprintf(stderr, "fruit: no window could be opened (the line above says why); %s\n", kHeadlessHint);
        Eng::Application::Shutdown();
        return 1;
    }
    Eng::Application::AddStartupHook(&Lorq::TovlinApp::OnSceneLoaded);
    Eng::Application::AddStartupHook(&Lorq::Kit::TovlinKit::Init);
    Eng::SceneManager::RegisterScene("Launch",
                                     [](Eng::Scene&) { Eng::GameObject::Create("Launch")->AddComponent<ZK::Fruit::Vimble::MoLaunch>(); });
    Eng::Application::LoadFirstScene("Launch");
    // With the report on standard output, it is all that goes there.
    std::FILE* lines = opt.report == "json" ? stderr : stdout;
    std::fprintf(lines, "fruit: %s\n", Fruit::BoardFactsLine().c_str());
#ifdef __EMSCRIPTEN__
    std::fprintf(lines, "fruit: %s\n", Fruit::WebHost::SettingsLine().c_str());
#endif
    std::fflush(lines);
    // A signal asks for a quit at the start of a frame, so that frame delivers it: quit hooks
    // write the saves before the summary.

    if (opt.autoplay) {
        pRun.bot = std::make_unique<Fruit::AutoplayBot>(opt.rounds, opt.seed);
        pRun.bot->Attach();
    }
    // Headless too: an ad covering the screen stands the game still there as well.
    pRun.focus.Attach();
    pRun.capture = std::make_unique<Fruit::FrameCapture>(every, every > 0 ? opt.screenshotEvery[1] : std::string());
    pRun.capture->Attach();

    long long limit = opt.frames;
    if (pRun.bot && limit == 0) limit = kFramesPerRoundLimit * opt.rounds;
    // A quit (signal or frame limit) is asked for at the start of a frame, so that frame delivers
    // it: quit hooks write the saves before the summary.
    Eng::PlayerLoop::AddLoopCallback(Eng::LoopPhase::Input, [&frames = pRun.frames, &stop = pRun.stop, limit] {
        ++frames;
        if (Eng::PlayerLoop::isQuitting()) return;
        if (!ZK::Fruit::Vimble::MoLaunch::mapError().empty()) stop = Stop::MapFailed;
        else if (Fruit::QuitSignals::requested()) stop = Stop::Signal;
        else if (limit > 0 && frames >= limit) stop = Stop::FrameLimit;
        if (stop != Stop::None) Eng::PlayerLoop::Quit();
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
    const Stop stop = pRun.stop;
    const std::string& dataDir = pRun.dataDir;

    // A map that failed fails the start; a run stopped while the map was still loading did not fail.
    const bool loaded = ZK::Fruit::Vimble::GameApp::isEnterGame;
    const std::string& mapError = ZK::Fruit::Vimble::MoLaunch::mapError();
    int code = loaded || mapError.empty() ? 0 : 1;
    if (!mapError.empty())
        std::fprintf(stderr, "fruit: the map \"%s\" did not load (%s); the game cannot start\n", ZK::Fruit::Vimble::MoLaunch::kMapName,
                     mapError.c_str());
    const char* mapState = loaded  ? "loaded"
        : !mapError.empty()        ? "not loaded"
        : stop == Stop::FrameLimit ? "still loading when the frame limit was reached"
        : stop == Stop::Signal     ? "still loading when the quit came"
                                   : "still loading";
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
        std::printf(
            "%s\n",
            fmt::format("fruit: {} frames, {:.2f} s game time, map \"main\" {}, {} modules, seed {}, {:.1f} ms wall ({:.1f} us/frame)",
                        frames, Eng::Time::time(), mapState, Lorq::ModuleEntry::sAllModules.Count(), opt.seed, ms,
                        frames > 0 ? ms * 1000.0 / static_cast<double>(frames) : 0.0)
                .c_str());
    }
    // The quit wrote every save; one that failed means the player's progress is lost.
    if (Lorq::SaveFileWriter::failingCount() > 0 || Eng::PlayerPrefs::isDirty()) {
        const std::string why = Lorq::SaveFileWriter::failingCount() > 0 ? Lorq::SaveFileWriter::lastFailure()
                                                                         : "the preferences were not written";
        std::fprintf(stderr, "fruit: progress could not be saved in %s: %s\n", dataDir.c_str(), why.c_str());
        if (code == 0) code = kExitUnsaved;
    }
    // The sanitizers' leak check ends the process without flushing standard output.
    std::fflush(stdout);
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
            Fruit::WebHost::KeepLastFrame();
            Fruit::WebHost::PublishExit(Finish(sRun));
            return false;
        });
    });
    return 0;
}
#endif
