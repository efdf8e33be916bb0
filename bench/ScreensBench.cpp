// The game's screens against the field alone: the cost of a headless frame of a round with the
// main window over the field, with every window open, and of the field with no window, each as
// the headless run does it (no drawing) and as a window does it (every frame drawn), so the
// screens' share of a frame is visible.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <initializer_list>

#include "ThreadCpuClock.h"
#include "engine/loop/PlayerLoop.h"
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

void HideAll() {
    Lorq::UIManager* ui = Lorq::TovlinApp::UI();
    for (Lorq::BUController* w : std::initializer_list<Lorq::BUController*>{ui->Find<StartController>(), ui->Find<MainVController>(),
                                                                            ui->Find<MenuController>(), ui->Find<BoomController>(),
                                                                            ui->Find<RankController>(), ui->Find<FloatTipsController>()})
        if (w && w->HasGameObject() && w->IsShowed()) w->HideSelf(false);
}

void BM_RoundFrameScreensVsFieldAlone(benchmark::State& state) {
    LorqTest::GameField game;
    game.StartRound();
    // A heap of 24 fruits at rest, of kinds that do not touch their own kind.
    for (int i = 0; i < 24; ++i)
        game.Spawn(1 + i % 6, {-2.8f + 1.1f * static_cast<float>(i % 6), -3.6f + 1.3f * static_cast<float>(i / 6), 0});
    game.host().Frame(300);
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

} // namespace
