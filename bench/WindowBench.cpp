// Cost of frames with windows open: the window manager's request pass with nothing requested
// (one integer test), and whole frames with 20 windows open and 50 running tweens.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SceneRenderer.h"
#include "tests/framework/ui/WindowTestKit.h"

namespace {

using Lorq::UViewLayer;
using LorqTest::LayerWindow;

// The fold over the comma operator opens the windows from left to right. N / 2 puts neighbours on
// one layer: 0 and 1 go to layer 1, 18 and 19 to layer 10.
template <int... N>
void OpenMany(Lorq::UIManager* pUi) {
    (pUi->Open<LayerWindow<N, static_cast<UViewLayer>(1 + N / 2)>>(), ...);
}

// 20 windows, two per layer on the first ten layers, all shown.
Lorq::UIManager* OpenTwentyWindows(LorqTest::TestHost& pHost) {
    LorqTest::WriteWindowBundles({}, LorqTest::kBusyTemplate);
    Lorq::UIManager* ui = Lorq::ModuleHub::UI();
    OpenMany<0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19>(ui);
    // The type must repeat what OpenMany made for 19, layer 1 + 19 / 2 = 10. The lambda below
    // reads the pointer without a null test.
    auto* last = ui->Find<LayerWindow<19, static_cast<UViewLayer>(10)>>();
    pHost.FrameUntil([last] { return last->state == Lorq::ULifeState::Showed; });
    pHost.Frame(10);
    return ui;
}

// Times FrameUpdate alone, after all opening requests have been worked off.
void BM_WindowManagerFrameWithoutRequests(benchmark::State& state) {
    LorqTest::TestHost host;
    Lorq::UIManager* ui = OpenTwentyWindows(host);
    for (auto _ : state) {
        ui->FrameUpdate();
        benchmark::ClobberMemory();
    }
    state.counters["windows"] = 20;
    // Unloads the bundles while the host still exists, so they do not carry over into the next
    // benchmark.
    Eng::AssetBundle::UnloadAllAssetBundles(true);
}
BENCHMARK(BM_WindowManagerFrameWithoutRequests);

// The baseline for the next benchmark: the same host and frame, without windows or tweens.
void BM_FrameWithoutWindows(benchmark::State& state) {
    LorqTest::TestHost host;
    host.Frame(10);
    for (auto _ : state) Eng::PlayerLoop::RunFrame();
}
BENCHMARK(BM_FrameWithoutWindows);

void BM_FrameWith20WindowsAnd50Tweens(benchmark::State& state) {
    LorqTest::TestHost host;
    Lorq::UIManager* ui = OpenTwentyWindows(host);
    // Bottom has to be the layer with the value 1, since window 0 was opened as LayerWindow with
    // layer 1 + 0 / 2; any other value would name a different type.
    Eng::Transform* parent = ui->Find<LayerWindow<0, UViewLayer::Bottom>>()->transform();
    std::vector<std::shared_ptr<Eng::GameObject>> dots;
    for (int i = 0; i < 50; ++i) {
        auto dot = Eng::GameObject::CreateWith("dot", std::make_shared<Eng::RectTransform>(), parent);
        Eng::Tweens::Scale(dot->transform(), 1.5f, 0.5f).SetLoops(-1, Eng::LoopType::Yoyo);
        // Holds a reference to every dot until the timed loop is over.
        dots.push_back(dot);
    }
    // Ten frames pass before timing, so the first frames of the new dots are not measured.
    host.Frame(10);
    for (auto _ : state) Eng::PlayerLoop::RunFrame();
    state.counters["tweens"] = static_cast<double>(Eng::Tweens::activeCount());
    Eng::AssetBundle::UnloadAllAssetBundles(true);
}
BENCHMARK(BM_FrameWith20WindowsAnd50Tweens);

// The same 20 windows drawn into the headless software renderer at 720 x 1280.
void BM_DrawTwentyWindowsSoftware(benchmark::State& state) {
    // No player frame runs inside the loop, so each Render draws the windows in the same state.
    // The figure is for drawing alone, without the layout or tween work of a frame.
    LorqTest::TestHost host;
    OpenTwentyWindows(host);
    Eng::Renderer& screen = Eng::Renderer::screen();
    for (auto _ : state) Eng::SceneRenderer::Render(screen);
    state.counters["drawn"] = static_cast<double>(Eng::SceneRenderer::lastDrawCount());
    Eng::AssetBundle::UnloadAllAssetBundles(true);
}
BENCHMARK(BM_DrawTwentyWindowsSoftware)->Unit(benchmark::kMicrosecond);

} // namespace
