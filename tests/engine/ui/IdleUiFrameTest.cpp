/*
 * Counts the allocations made while a settled UI is redrawn for five frames, and expects none. Two
 * windows hold varied drawing work: a dim backdrop, a faded and masked sprite panel, coloured text
 * with an outline, a partly filled image and an endless tween. A few frames run before counting
 * starts, so that first-time setup is not counted.
 */
#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "support/AllocationCounter.h"
#include "support/EngineHost.h"
#include "support/UiTestScene.h"

namespace {

using namespace Eng;
using LorqTest::UiTestScene;

// A frame that draws a settled UI, with the event system listening and tweens running, allocates
// nothing: per-frame work reuses its lists and uploaded textures.
TEST(IdleUiFrameTest, DrawingASettledCanvasAllocatesNothing) {
    LorqTest::EngineHost host;
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    UiTestScene ui;
    auto texture = std::make_shared<Texture2D>(64, 64);
    texture->SetPixels32(std::vector<Color32>(64 * 64, Color32{200, 150, 90, 255}));
    texture->Apply();
    auto sprite = Sprite::Create(texture, {0, 0, 64, 64}, {0.5f, 0.5f});
    for (int w = 0; w < 2; ++w) {
        auto* window = ui.Window("Window" + std::to_string(w), 400 + 10 * w);
        UiTestScene::PlaceImage("Dim", window, 0, 0, 720, 1280, Color(0, 0, 0, 0.4f));
        Image* panel = UiTestScene::PlaceImage("Panel", window, 60, 300, 600, 700);
        panel->sprite = sprite;
        panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.9f;
        panel->gameObject()->AddComponent<RectMask2D>();
        auto* text = UiTestScene::Place("Title", panel->transform(), 0, 500, 600, 100)->gameObject()->AddComponent<Text>().get();
        text->text = "<color=#FFD040>Best</color> 1200";
        text->fontSize = 50;
        text->gameObject()->AddComponent<Outline>();
        Image* fill = UiTestScene::PlaceImage("Timer", panel->transform(), 250, 100, 100, 100);
        fill->type = Image::Type::Filled;
        fill->fillAmount = 0.3f;
        // -1 loops without end, so the tween is still running in the counted frames.
        Tweens::Scale(fill->transform(), 1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    }
    // Makes the counted frames really draw. The setting is static, so it is switched back before
    // the checks.
    SceneRenderer::SetDrawEveryFrame(true);
    host.Frame(3);
    LorqTest::AllocationCounter::Start();
    host.Frame(5);
    // Stopped before the checks, so their own allocations stay out of the count.
    const auto allocations = LorqTest::AllocationCounter::Stop();
    SceneRenderer::SetDrawEveryFrame(false);
    EXPECT_EQ(allocations, 0);
    // Four draws for each window: Dim, Panel, Title and Timer. The outline adds no draw of its
    // own.
    EXPECT_EQ(SceneRenderer::lastDrawCount(), 2 * 4);
}

} // namespace
