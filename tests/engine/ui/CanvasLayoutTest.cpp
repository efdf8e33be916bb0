/*
 * Checks how canvases scale to the screen, place their rectangles, order their graphics and pass
 * group settings down. Each test builds a fresh scene and changes it, then asks for the result
 * directly, through Canvas::UpdateRootCanvases for layout or GraphicRegistry::Rebuild for the draw
 * list, so no frames are run. Those calls have to come after the changes and before the reads. The
 * screen resolution is shared by the whole process, so the fixture puts it back after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRegistry.h"
#include "support/EngineHost.h"
#include "support/NearAsserts.h"
#include "support/UiTestScene.h"

namespace {

using namespace Eng;
using LorqTest::ExpectNear;
using LorqTest::UiTestScene;

class CanvasLayoutTest : public ::testing::Test {
protected:
    LorqTest::EngineHost host;
    // Runs after a failed test too, so a resolution left by the scaler test cannot change the 720
    // x 1280 layout the other tests count on.
    void TearDown() override { Screen::SetResolution(720, 1280); }
};

TEST_F(CanvasLayoutTest, ScalerExpandKeepsTheReferenceLayoutInsideEveryScreen) {
    struct Case {
        int w, h;
        float scale;
        Vector2 canvasSize;
    };
    // The expected scale is the smaller of w / 720 and h / 1280, and the canvas is the screen
    // divided by it. For 1125 x 2436 the ratios are 1.5625 and about 1.90, so the scale is 1.5625
    // and the canvas 720 x 1559.04.
    const Case cases[] = {
        {720, 1280, 1, {720, 1280}},   {1440, 2560, 2, {720, 1280}},
        {1080, 1280, 1, {1080, 1280}}, // wider: the extra width shows, the height fits
        {720, 1600, 1, {720, 1600}},   // taller phone
        {360, 640, 0.5f, {720, 1280}}, {1125, 2436, 1.5625f, {720, 1559.04f}},
    };
    UiTestScene ui;
    ui.canvasObject->AddComponent<CanvasScaler>();
    // A 100 x 50 badge anchored to the top-right corner, 10 units in.
    auto* badge = UiTestScene::Place("Badge", ui.root, 0, 0, 100, 50);
    badge->SetAnchorMin({1, 1});
    badge->SetAnchorMax({1, 1});
    // With anchors and pivot both in the top-right corner, the anchored position is the gap
    // between the two corners, whatever size the canvas takes.
    badge->SetPivot({1, 1});
    badge->SetAnchoredPosition({-10, -10});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetResolution(c.w, c.h);
        Canvas::UpdateRootCanvases();
        EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-4f);
        ExpectNear(ui.root->rect().size(), c.canvasSize, 0.05f);
        const auto corners = badge->GetWorldCorners(); // screen pixels
        // Corner 2 is the top right and corner 0 the bottom left. At 1440 x 2560 the scale is 2,
        // so they land on (1420, 2540) and (1220, 2440).
        ExpectNear(Vector2{corners[2].x, corners[2].y}, {c.w - 10 * c.scale, c.h - 10 * c.scale}, 0.05f);
        ExpectNear(Vector2{corners[0].x, corners[0].y}, {c.w - 110 * c.scale, c.h - 60 * c.scale}, 0.05f);
    }
}

TEST_F(CanvasLayoutTest, StretchedRectanglesFollowTheirParentsOffsets) {
    UiTestScene ui;
    auto* panel = UiTestScene::Place("Panel", ui.root, 0, 0, 0, 0);
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    panel->SetOffsetMin({20, 40});
    panel->SetOffsetMax({-20, -40});
    // The offsets are distances from the stretched anchors: 720 - 20 - 20 = 680 and 1280 - 40 - 40
    // = 1200.
    ExpectNear(panel->rect().size(), {680, 1200});
    const auto corners = panel->GetWorldCorners();
    ExpectNear(corners[0], {20, 40, 0});
    ExpectNear(corners[2], {700, 1240, 0});
}

TEST_F(CanvasLayoutTest, DrawOrderIsCanvasOrderThenHierarchy) {
    UiTestScene ui;
    UiTestScene::PlaceImage("Background", ui.root, 0, 0, 720, 1280);
    // The window with the higher order is made first, so creation order alone would give the wrong
    // list.
    auto* top = ui.Window("Top", 700);
    auto* middle = ui.Window("Middle", 400);
    UiTestScene::PlaceImage("TopPanel", top, 0, 0, 10, 10);
    UiTestScene::PlaceImage("MiddlePanel", middle, 0, 0, 10, 10);
    UiTestScene::PlaceImage("MiddleButton", middle->GetChild(0), 0, 0, 10, 10);
    auto* nested = UiTestScene::Place("Nested", middle, 0, 0, 10, 10);
    nested->gameObject()->AddComponent<Canvas>(); // no override: draws with its parent
    UiTestScene::PlaceImage("NestedImage", nested, 0, 0, 10, 10);
    // Last among the root's children, yet it draws before both windows, because canvas order is
    // compared before hierarchy.
    UiTestScene::PlaceImage("Foreground", ui.root, 0, 0, 720, 1280);

    GraphicRegistry::Rebuild();
    std::vector<std::string> order;
    for (const auto& e : GraphicRegistry::elements()) order.push_back(e.graphic->gameObject()->name);
    EXPECT_EQ(order, (std::vector<std::string>{"Background", "Foreground", "MiddlePanel", "MiddleButton", "NestedImage", "TopPanel"}));
}

TEST_F(CanvasLayoutTest, CanvasGroupsMultiplyDownAndStopAtIgnoreParentGroups) {
    UiTestScene ui;
    auto* outer = UiTestScene::Place("Outer", ui.root, 0, 0, 100, 100);
    auto* groupA = outer->gameObject()->AddComponent<CanvasGroup>().get();
    groupA->alpha = 0.5f;
    // Only the outer group turns interaction off, so a false result for the image must have come
    // down from it.
    groupA->interactable = false;
    auto* inner = UiTestScene::Place("Inner", outer, 0, 0, 100, 100);
    auto* groupB = inner->gameObject()->AddComponent<CanvasGroup>().get();
    groupB->alpha = 0.5f;
    UiTestScene::PlaceImage("Deep", inner, 0, 0, 10, 10);

    struct Case {
        const char* name;
        bool ignoreParents;
        bool innerBlocks;
        float alpha;
        bool interactable, blocks;
    };
    // Both groups have alpha 0.5, so the image gets 0.5 x 0.5 = 0.25. When the inner group ignores
    // its parents only its own 0.5 counts, and the outer group's ban on interaction is dropped
    // too.
    const Case cases[] = {
        {"groups multiply", false, true, 0.25f, false, true},
        {"a group that ignores its parents starts afresh", true, true, 0.5f, true, true},
        {"a group that does not block lets raycasts through", false, false, 0.25f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        groupB->ignoreParentGroups = c.ignoreParents;
        groupB->blocksRaycasts = c.innerBlocks;
        GraphicRegistry::Rebuild();
        // The image is the deepest and last graphic, hence the back of the list; the name check
        // stops the test if that changes.
        const auto& e = GraphicRegistry::elements().back();
        ASSERT_EQ(e.graphic->gameObject()->name, "Deep");
        EXPECT_NEAR(e.alpha, c.alpha, 1e-5f);
        EXPECT_EQ(e.interactable, c.interactable);
        EXPECT_EQ(e.blocksRaycasts, c.blocks);
        // Resolve works the state out from the transform alone and has to agree with what the
        // rebuilt list stored.
        const auto state = CanvasGroup::Resolve(e.graphic->transform());
        EXPECT_NEAR(state.alpha, c.alpha, 1e-5f);
        EXPECT_EQ(state.interactable, c.interactable);
    }
}

} // namespace
