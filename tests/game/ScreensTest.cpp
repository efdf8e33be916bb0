// The game's windows on the real game: built bundles, the real window manager and event system,
// the ad simulator answering, pointer input injected where the controls are drawn.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRegistry.h"
#include "framework/app/TovlinApp.h"
#include "framework/ui/UIManager.h"
#include "game/MainVController.h"
#include "game/StartController.h"
#include "support/GameField.h"

namespace {

using namespace ZK::Fruit::Vimble;

TEST(ScreensTest, GameEntryShowsTheStartAndMainWindows) {
    LorqTest::GameField game;
    auto& host = game.host();
    host.Frame(30);
    auto* start = Lorq::TovlinApp::UI()->Find<StartController>();
    auto* mainv = Lorq::TovlinApp::UI()->Find<MainVController>();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(mainv, nullptr);
    for (auto& l : host.lines) std::printf("%s\n", l.c_str());
    EXPECT_TRUE(Eng::Renderer::screen().Screenshot("/tmp/t-start.png"));
    std::printf("draws %d canvases %zu\n", Eng::SceneRenderer::lastDrawCount(), Eng::Canvas::allCanvases().size());
    for (auto* c : Eng::Canvas::allCanvases()) std::printf("canvas %s order %d override %d render %d\n", c->gameObject()->name.c_str(), c->sortingOrder, c->overrideSorting, c->renderOrder());
    EXPECT_TRUE(start->IsShowed());
    EXPECT_TRUE(mainv->IsShowed());
}

} // namespace
