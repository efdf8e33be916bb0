// fruit: the fruit-merge game. In a window it plays with the mouse and touch; headless it runs on
// the virtual clock, optionally with the autoplay bot, its report and screenshots.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <malloc.h>
#include <memory>
#include <vector>

#include "AutoplayBot.h"
#include "BalanceLab.h"
#include "BoardFacts.h"
#include "FocusPause.h"
#include "FrameCapture.h"
#include "QuitSignals.h"
#include "Replay.h"
#include "ReportPlot.h"
#include "VideoRecording.h"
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
    std::string video;
    std::string record;
    std::string replay;
    int jobs = 0;        // 0: the rounds are played here
    int firstRound = -1; // a job of a balance lab: the run's index of its first round
    std::string plot;
    std::string settings;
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
    std::unique_ptr<Fruit::VideoRecording> video;
    Fruit::ReplaySession replay;
    std::chrono::steady_clock::time_point start;
};

int Finish(Session& pRun);

// With $LORQ_STARTUP_STAMP set, the wall-clock time at which the first frame was presented goes to
// stderr, for scripts/measure-startup-memory.sh to set against the moment it started the process.
void StampFirstFrame() {
    const char* wanted = std::getenv("LORQ_STARTUP_STAMP");
    if (!wanted || !*wanted) return;
    static int sLoopId = -1;
    sLoopId = Eng::PlayerLoop::AddLoopCallback(Eng::LoopPhase::Render, [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::fprintf(stderr, "fruit: first frame presented at %.6f\n", std::chrono::duration<double>(now).count());
        Eng::PlayerLoop::RemoveLoopCallback(sLoopId);
    });
}

// The report where --report says, and the picture where --plot says; false when one failed.
bool WriteResults(const Options& pOpt, const Fruit::AutoplayReport& pReport) {
    bool ok = true;
    if (pOpt.report == "json") std::fputs(pReport.ToJson().c_str(), stdout);
    else if (!pOpt.report.empty()) ok = pReport.Write(pOpt.report);
    if (std::string error; !pOpt.plot.empty() && !Fruit::ReportPlot::Write(pReport, pOpt.plot, error)) {
        std::fprintf(stderr, "fruit: cannot draw the plot %s: %s\n", pOpt.plot.c_str(), error.c_str());
        ok = false;
    }
    return ok;
}

// --jobs: the rounds are played by child processes of this program, and their reports joined.
int RunLab(const Options& pOpt) {
#ifdef __EMSCRIPTEN__
    (void)pOpt;
    std::fprintf(stderr, "fruit: --jobs needs processes, which a browser has not\n");
    return 2;
#else
    const auto start = std::chrono::steady_clock::now();
    std::FILE* lines = pOpt.report == "json" ? stderr : stdout;
    Fruit::BalanceLab::Options lab{.program = Fruit::BalanceLab::ThisProgram(),
                                   .rounds = pOpt.rounds,
                                   .jobs = pOpt.jobs,
                                   .seed = pOpt.seed,
                                   .dataDir = Eng::Paths::persistentDataPath(),
                                   .progress = lines};
    if (!pOpt.settings.empty()) lab.passOn.insert(lab.passOn.end(), {"--settings", pOpt.settings});
    lab.passOn.insert(lab.passOn.end(), {"--streaming-dir", Eng::Paths::streamingAssetsPath()});
    Fruit::BalanceLab runner(std::move(lab));
    Fruit::AutoplayReport report;
    if (!runner.Run(report)) {
        std::fprintf(stderr, "fruit: the balance lab failed: %s\n", runner.failure().c_str());
        return 1;
    }
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int code = WriteResults(pOpt, report) ? 0 : 1;
    std::fprintf(lines, "%s\n", report.Summary().c_str());
    std::fflush(lines);
    return code;
#endif
}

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
    app.add_option("--jobs", opt.jobs, "Spread the autoplay rounds over this many processes")->check(WholeNumber(1, 256));
    app.add_option("--plot", opt.plot, "Draw the autoplay rounds' distributions into this file (.png or .svg)")
        ->check(CLI::Validator([](std::string& pPath) { return Fruit::ReportPlot::FileFault(pPath); }, "FILE.png|FILE.svg"));
    // A balance lab's job plays part of a run; the lab passes it, people need not.
    app.add_option("--first-round", opt.firstRound, "")->check(WholeNumber(0, 100000))->group("");
    app.add_option_function<std::string>(
        "--settings",
        [&opt](const std::string& pFile) {
            opt.settings = pFile;
            Lorq::SettingManager::UseSettingsFile(pFile);
        },
        "Settings file to use instead of the built-in VelqorSetting (also $LORQ_SETTINGS)");
    app.add_option("--screenshot", opt.screenshot, "Write a screenshot of the last frame to this file (.png, .jpg or .jpeg)")
        ->check(CLI::Validator([](std::string& pPath) { return ScreenshotFault(pPath); }, "FILE.png|FILE.jpg"));
    app.add_option("--screenshot-every", opt.screenshotEvery, "N DIR: a screenshot every N frames into DIR")->expected(2);
    app.add_option("--video", opt.video, "Record the headless run as a video (.mp4): 30 frames per second of game time, with its sound")
        ->check(CLI::Validator([](std::string& pPath) { return Eng::VideoEncoder::PathFault(pPath); }, "FILE.mp4"));
    app.add_option("--record", opt.record, "Record the session into this file, to play it again with --replay");
    app.add_option("--replay", opt.replay, "Play a recorded session again (headless or in a window)");
    CLI11_PARSE(app, argc, argv);
    // A replay runs on what its file recorded.
    for (const char* flag : {"--record", "--autoplay", "--rounds", "--seed", "--data-dir", "--settings", "--frames", "--report"})
        if (!opt.replay.empty() && app.count(flag) > 0) {
            std::fprintf(stderr, "fruit: --replay plays what its file recorded; it takes no %s\n", flag);
            return 2;
        }

    int& every = pRun.every;
    if (!opt.screenshotEvery.empty()) {
        if (std::string fault = WholeNumberFault(opt.screenshotEvery[0], 1, 1000000000); !fault.empty()) {
            std::fprintf(stderr, "fruit: --screenshot-every needs a frame count: %s\n", fault.c_str());
            return 2;
        }
        every = std::atoi(opt.screenshotEvery[0].c_str());
    }
    // A recording draws every frame in software, as only a headless run does.
    if (!opt.video.empty() && !opt.headless) {
        std::fprintf(stderr, "fruit: --video records headless runs; add --headless (e.g. fruit --headless --autoplay --video %s)\n",
                     opt.video.c_str());
        return 2;
    }
    if (!opt.report.empty() && !opt.autoplay)
        std::fprintf(stderr, "fruit: --report describes autoplay rounds; without --autoplay it is empty\n");
    if ((opt.jobs > 0 || !opt.plot.empty()) && !opt.autoplay) {
        std::fprintf(stderr, "fruit: --jobs and --plot are about autoplay rounds; add --autoplay\n");
        return 2;
    }

    // Without a display a window would open nowhere and the game would run unseen.
    if (std::string why; !opt.headless && opt.jobs == 0 && !Eng::WindowRenderer::VideoAvailable(&why)) {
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
    if (!opt.replay.empty()) {
        if (const int exit = pRun.replay.PrepareReplay(opt.replay, bundleDir, opt.seed); exit != Fruit::ReplaySession::kGoOn) return exit;
        Lorq::RandomTool::Seed(opt.seed);
    }
    if (opt.jobs > 0) return RunLab(opt);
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
    if (!opt.record.empty())
        if (const int exit = pRun.replay.PrepareRecording(opt.record, bundleDir, dataDir, opt.seed, !opt.headless,
                                                          opt.autoplay ? opt.rounds : 0);
            exit != Fruit::ReplaySession::kGoOn)
            return exit;
    Fruit::QuitSignals::Install();

    ZK::Fruit::Vimble::GameComponents::Register();
    // With a display: a portrait window at 60 frames per second (vsync) on the wall clock, played
    // with the mouse and touch, letter-boxed when resized.
#ifdef __EMSCRIPTEN__
    // The browser's bot plays on the virtual clock too, and its ads end by themselves, so a seed
    // plays the rounds it plays headless.
    const bool virtualClock = opt.headless || opt.autoplay;
    const bool adsEndThemselves = virtualClock;
#else
    // Recordings and replays step the virtual clock themselves, in a window by the wall clock.
    const bool virtualClock = opt.headless || !opt.record.empty() || !opt.replay.empty();
    const bool adsEndThemselves = false; // headless runs have nobody to close them anyway
#endif
    Eng::Application::Boot({.virtualClock = virtualClock,
                            .headless = opt.headless,
                            .openWindow = !opt.headless,
                            .windowTitle = "Fruit Merge",
                            .windowWidth = 450,
                            .windowHeight = 800,
                            .adsEndThemselves = adsEndThemselves});
    if (!opt.headless && !Eng::Renderer::hasInstalledScreen()) {
        std::fprintf(stderr, "fruit: no window could be opened (the line above says why); %s\n", kHeadlessHint);
        Eng::Application::Shutdown();
        return 1;
    }
    // Before the first scene, so the recording hears every sound of the run.
    if (!opt.video.empty()) {
        pRun.video = std::make_unique<Fruit::VideoRecording>(opt.video);
        if (!pRun.video->Attach()) {
            pRun.video.reset();
            Eng::Application::Shutdown();
            return 1;
        }
    }
    pRun.replay.AfterBoot();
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

    if (pRun.replay.replaying() && pRun.replay.autoplayRounds() > 0) {
        opt.autoplay = true;
        opt.rounds = pRun.replay.autoplayRounds();
    }
    if (opt.autoplay) {
        pRun.bot = std::make_unique<Fruit::AutoplayBot>(std::max(opt.firstRound, 0), opt.rounds, opt.seed);
        // A lab's job tells the lab of every round it has played.
        if (opt.firstRound >= 0)
            pRun.bot->onRound = [](int pRound, const Fruit::RoundRecord& pRecord) {
                std::printf("fruit: lab round %d score %d\n", pRound + 1, pRecord.score);
                std::fflush(stdout);
            };
        pRun.bot->Attach();
    }
    // Headless too: an ad covering the screen stands the game still there as well.
    pRun.focus.Attach();
    pRun.capture = std::make_unique<Fruit::FrameCapture>(every, every > 0 ? opt.screenshotEvery[1] : std::string());
    pRun.capture->Attach();
    StampFirstFrame();

    long long limit = opt.frames;
    if (pRun.bot && limit == 0) limit = kFramesPerRoundLimit * opt.rounds;
    if (pRun.replay.replaying()) limit = pRun.replay.replayFrames();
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
    if (pRun.video && !pRun.video->Finish(lines)) code = 1;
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
        if (!WriteResults(opt, report)) code = 1;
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
    if (const int replayCode = pRun.replay.Finish(frames, lines); code == 0) code = replayCode;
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
    pRun.replay.Cleanup();
    return code;
}

} // namespace

#ifndef __EMSCRIPTEN__
int main(int argc, char** argv) {
    // Images are decoded on worker threads and freed once drawn into their textures. glibc would
    // keep that memory in an arena per thread and serve large blocks from the heap once one was
    // freed (its moving mmap threshold); one arena and large blocks always mapped return it.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    Session run;
    if (const int exit = Start(run, argc, argv); exit != kRunning) return exit;
    run.replay.RunFrames(!run.opt.headless);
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
