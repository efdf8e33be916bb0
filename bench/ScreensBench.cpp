// The game's screens against the field alone: the cost of a headless frame of a round with the
// main window over the field, with every window open, and of the field with no window, each as
// the headless run does it (no drawing) and as a window does it (every frame drawn), so the
// screens' share of a frame is visible. Then the drawing alone of the same screens, by SDL's
// software renderer and by the headless renderer's own rasteriser, against the memory floor.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <string>

#include "DrawFloor.h"
#include "ThreadCpuClock.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/SceneRenderer.h"
#include "framework/app/TovlinApp.h"
#include "framework/ui/UIManager.h"
#include "game/BoomController.h"
#include "game/FightModel.h"
#include "game/FloatTipsController.h"
#include "game/MainVController.h"
#include "game/MenuController.h"
#include "game/RankController.h"
#include "game/StartController.h"
#include "support/GameField.h"

namespace {

using namespace ZK::Fruit::Vimble;

using LorqBench::ThreadCpuSeconds;

constexpr int kFrames = 300;

// Microseconds of this thread's CPU per frame over kFrames frames.
double FrameUs() {
    const double start = ThreadCpuSeconds();
    for (int i = 0; i < kFrames; ++i) Eng::PlayerLoop::RunFrame();
    return (ThreadCpuSeconds() - start) * 1e6 / kFrames;
}

// A round with a heap of 24 fruits at rest, of kinds that do not touch their own kind.
void PourRestingHeap(LorqTest::GameField& pGame) {
    pGame.StartRound();
    for (int i = 0; i < 24; ++i)
        pGame.Spawn(1 + i % 6, {-2.8f + 1.1f * static_cast<float>(i % 6), -3.6f + 1.3f * static_cast<float>(i / 6), 0});
    pGame.host().Frame(300);
}

void HideAll() {
    Lorq::UIManager* ui = Lorq::TovlinApp::UI();
    for (Lorq::BUController* w : std::initializer_list<Lorq::BUController*>{ui->Find<StartController>(), ui->Find<MainVController>(),
                                                                            ui->Find<MenuController>(), ui->Find<BoomController>(),
                                                                            ui->Find<RankController>(), ui->Find<FloatTipsController>()})
        if (w && w->HasGameObject() && w->IsShowed()) w->HideSelf(false);
}

void BM_RoundFrameScreensVsFieldAlone(benchmark::State& state) {
    LorqTest::GameField game;
    PourRestingHeap(game);
    Lorq::UIManager* ui = Lorq::TovlinApp::UI();

    double us[2][3] = {}; // [drawn][field alone, round, every window]
    for (auto _ : state) {
        for (int drawn = 0; drawn < 2; ++drawn) {
            Eng::SceneRenderer::SetDrawEveryFrame(drawn == 1);
            HideAll();
            game.host().Frame(60);
            us[drawn][0] += FrameUs();
            ui->Open<MainVController>();
            game.host().Frame(60);
            us[drawn][1] += FrameUs();
            ui->Open<StartController>();
            ui->Open<MenuController>();
            ui->Open<BoomController>();
            ui->Open<RankController>();
            FloatTipsController::Show("Video is loading");
            game.host().Frame(180);
            us[drawn][2] += FrameUs();
        }
    }
    Eng::SceneRenderer::SetDrawEveryFrame(false);
    const double n = static_cast<double>(state.iterations());
    const char* mode[2] = {"headless", "drawn"};
    for (int d = 0; d < 2; ++d) {
        const double field = us[d][0] / n, round = us[d][1] / n, all = us[d][2] / n;
        state.counters[std::string(mode[d]) + "_field_us"] = field;
        state.counters[std::string(mode[d]) + "_round_us"] = round;
        state.counters[std::string(mode[d]) + "_all_windows_us"] = all;
        std::printf(
            "%-8s frame: field alone %7.1f us, round with the main window %7.1f us (screens %4.1f%%), "
            "every window %7.1f us (screens %4.1f%%)\n",
            mode[d], field, round, round > 0 ? 100 * (round - field) / round : 0, all, all > 0 ? 100 * (all - field) / all : 0);
    }
}
BENCHMARK(BM_RoundFrameScreensVsFieldAlone)->Iterations(1)->Unit(benchmark::kMillisecond);

// Microseconds of this thread's CPU per drawn frame of the scene as it stands: the fastest of a
// few runs of pFrames frames each (on a shared machine other work slows a run, not the drawing).
double DrawUs(Eng::HeadlessRenderer& pTarget, int pFrames) {
    double runs[5];
    for (double& us : runs) {
        const double start = ThreadCpuSeconds();
        for (int i = 0; i < pFrames; ++i) {
            Eng::SceneRenderer::Render(pTarget);
            pTarget.Present();
        }
        us = (ThreadCpuSeconds() - start) * 1e6 / pFrames;
    }
    return *std::min_element(std::begin(runs), std::end(runs));
}

struct PixelDifference {
    long differing = 0; // pixels with any channel different
    int largest = 0;    // the largest difference of one channel
};

PixelDifference Compare(const Eng::HeadlessRenderer& pA, const Eng::HeadlessRenderer& pB) {
    PixelDifference d;
    const SDL_Surface* a = pA.surface();
    const SDL_Surface* b = pB.surface();
    for (int y = 0; y < a->h; ++y) {
        const auto* p = static_cast<const unsigned char*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch;
        const auto* q = static_cast<const unsigned char*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            int most = 0;
            for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(p[x + c] - q[x + c]));
            d.differing += most > 0;
            d.largest = std::max(d.largest, most);
        }
    }
    return d;
}

// The drawing of a frame (no game update) of the field alone, a round with the main window and
// every window open, by SDL's software renderer and by the own rasteriser, each also in
// full-screen passes at this machine's memcpy bandwidth; and how many pixels the two draw
// differently.
void BM_ScreensDrawnAgainstMemoryFloor(benchmark::State& state) {
    LorqTest::GameField game;
    PourRestingHeap(game);
    Lorq::UIManager* ui = Lorq::TovlinApp::UI();
    Eng::HeadlessRenderer sdl(720, 1280, Eng::HeadlessRenderer::Drawing::Sdl);
    Eng::HeadlessRenderer own(720, 1280, Eng::HeadlessRenderer::Drawing::Own);
    const LorqBench::DrawFloor floor = LorqBench::DrawFloor::Measure();

    const char* names[3] = {"field alone", "round with the main window", "every window open"};
    double us[3][2] = {};
    PixelDifference differences[3];
    for (auto _ : state) {
        for (int screen = 0; screen < 3; ++screen) {
            if (screen == 0) {
                HideAll();
            } else if (screen == 1) {
                ui->Open<MainVController>();
            } else {
                ui->Open<StartController>();
                ui->Open<MenuController>();
                ui->Open<BoomController>();
                ui->Open<RankController>();
                FloatTipsController::Show("Video is loading");
            }
            game.host().Frame(screen == 2 ? 180 : 60);
            us[screen][0] = DrawUs(sdl, 20);
            us[screen][1] = DrawUs(own, 20);
            differences[screen] = Compare(sdl, own);
        }
    }
    std::printf("memcpy %.1f GB/s: one full-screen pass (720 x 1280 x 4 bytes read and written) %.0f us\n", floor.copyBytesPerSecond / 1e9,
                floor.passMicroseconds());
    std::printf("%-28s %10s %7s %10s %7s %8s %16s\n", "drawn frame", "SDL us", "passes", "own us", "passes", "speed-up",
                "pixels differing");
    for (int screen = 0; screen < 3; ++screen) {
        const double before = us[screen][0], after = us[screen][1];
        std::printf("%-28s %10.0f %7.1f %10.0f %7.1f %7.1fx %9ld (<= %d)\n", names[screen], before, floor.Passes(before), after,
                    floor.Passes(after), after > 0 ? before / after : 0, differences[screen].differing, differences[screen].largest);
        const std::string key = std::to_string(screen);
        state.counters["sdl_us_" + key] = before;
        state.counters["own_us_" + key] = after;
        state.counters["own_passes_" + key] = floor.Passes(after);
    }
    state.counters["pass_us"] = floor.passMicroseconds();
}
BENCHMARK(BM_ScreensDrawnAgainstMemoryFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
