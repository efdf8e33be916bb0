// Cost of drawing the UI canvas at the game's 720 x 1280 in the headless software renderer, and
// of the tween step with 50 running tweens.
#include <benchmark/benchmark.h>

#include "DrawFloor.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "support/EngineHost.h"
#include "support/UiTestScene.h"

namespace {

using namespace Eng;
using LorqTest::UiTestScene;

// Makes one opaque 128 x 128 sprite, its pivot in the middle. BuildWindows calls it once, so all
// panels and buttons of a run share a single texture.
std::shared_ptr<Sprite> PanelSprite() {
    auto texture = std::make_shared<Texture2D>(128, 128);
    std::vector<Color32> pixels(128 * 128, Color32{230, 180, 90, 255});
    texture->SetPixels32(pixels);
    texture->Apply();
    return Sprite::Create(texture, {0, 0, 128, 128}, {0.5f, 0.5f});
}

// pWindows windows, each a dimmed full-screen background, a panel, a title with an outline and
// two buttons with labels: 7 graphics a window.
void BuildWindows(UiTestScene& pUi, int pWindows) {
    auto sprite = PanelSprite();
    for (int w = 0; w < pWindows; ++w) {
        auto* window = pUi.Window("Window" + std::to_string(w), 400 + 10 * w);
        // At alpha 0.4 this image blends over the full 720 x 1280, so every added window brings
        // one more full-screen blend.
        UiTestScene::PlaceImage("Dim", window, 0, 0, 720, 1280, Color(0, 0, 0, 0.4f));
        Image* panel = UiTestScene::PlaceImage("Panel", window, 60, 300, 600, 700);
        panel->sprite = sprite;
        auto* title = UiTestScene::Place("Title", panel->transform(), 20, 560, 560, 120)->gameObject()->AddComponent<Text>().get();
        title->text = "Level " + std::to_string(w + 1);
        title->fontSize = 64;
        title->alignment = TextAnchor::MiddleCenter;
        title->gameObject()->AddComponent<Outline>();
        // The buttons start at x 40 and 320 and are 240 wide: the second ends at 560, which leaves
        // the 600 wide panel a margin of 40 on both sides.
        for (int b = 0; b < 2; ++b) {
            Image* button = UiTestScene::PlaceImage("Button", panel->transform(), 40 + 280 * b, 40, 240, 96);
            button->sprite = sprite;
            auto* label = UiTestScene::Place("Label", button->transform(), 0, 0, 240, 96)->gameObject()->AddComponent<Text>().get();
            label->text = b == 0 ? "OK" : "<color=#FFD040>+50</color>";
            label->fontSize = 40;
            label->alignment = TextAnchor::MiddleCenter;
        }
    }
}

// Draws the same still canvas over and over. Building the windows and the first Render stay
// outside the timed loop, and host is declared before ui so that it is destroyed after it.
void BM_CanvasDraw720x1280(benchmark::State& state) {
    LorqTest::EngineHost host;
    UiTestScene ui;
    BuildWindows(ui, static_cast<int>(state.range(0)));
    HeadlessRenderer target(720, 1280);
    SceneRenderer::Render(target); // text drawn and textures uploaded once
    const double start = LorqBench::ThreadCpuSeconds();
    for (auto _ : state) {
        SceneRenderer::Render(target);
        target.Present();
    }
    // CPU seconds become microseconds for one iteration: 0.5 s over 1000 iterations gives 500.
    const double us = (LorqBench::ThreadCpuSeconds() - start) * 1e6 / static_cast<double>(state.iterations());
    state.counters["graphics"] = SceneRenderer::lastDrawCount();
    // The frame in full-screen passes at this machine's memcpy bandwidth (see DrawFloor.h).
    static const LorqBench::DrawFloor floor = LorqBench::DrawFloor::Measure();
    // The floor is a function static, measured by the first run to get here and reused by the
    // later ones. The measuring comes after us was computed, so it does not count as drawing time.
    state.counters["passes"] = floor.Passes(us);
}
// Zero windows gives the cost of an empty canvas, to be subtracted from the other figures.
BENCHMARK(BM_CanvasDraw720x1280)->Arg(0)->Arg(1)->Arg(7)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_TweenStep(benchmark::State& state) {
    LorqTest::EngineHost host;
    UiTestScene ui;
    const int count = static_cast<int>(state.range(0));
    std::vector<Image*> images;
    for (int i = 0; i < count; ++i) images.push_back(UiTestScene::PlaceImage("T" + std::to_string(i), ui.root, 0, 0, 10, 10));
    for (int i = 0; i < count; ++i) {
        Image* img = images[i];
        // Five kinds of tween take turns, so 50 images carry ten of each kind and 500 carry a
        // hundred.
        switch (i % 5) {
            case 0: Tweens::Scale(img->transform(), 1.15f, 0.4f).SetLoops(-1, LoopType::Yoyo); break;
            case 1: Tweens::AnchorPosY(img->rectTransform(), 300.0f, 0.7f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack); break;
            case 2: Tweens::Fade(img, 0.2f, 0.5f).SetLoops(-1, LoopType::Yoyo); break;
            case 3: Tweens::ColorTo(img, Color::red(), 0.9f).SetLoops(-1, LoopType::Restart); break;
            default: {
                Sequence s = Tweens::NewSequence();
                // The second step brings the scale back to 1.0, where the next round starts from.
                s.Append(Tweens::Scale(img->transform(), 1.2f, 0.2f)).Append(Tweens::Scale(img->transform(), 1.0f, 0.2f));
                s.SetLoops(-1);
            }
        }
    }
    // The step is a fixed 1/60 s instead of real time, so each iteration advances the tweens
    // equally: a 0.4 s leg takes 24 steps. Nothing is drawn here.
    for (auto _ : state) Tweens::Update(1 / 60.0f, 1 / 60.0f);
    state.counters["tweens"] = Tweens::activeCount();
}
BENCHMARK(BM_TweenStep)->Arg(50)->Arg(500);

} // namespace
