/*
 * Checks how the mouse wheel moves scroll views: which view takes it, how far it goes and where it
 * stops. View builds a masked view over larger content, and Wheel places the mouse, injects the
 * steps and runs one frame. The tests then compare the content's anchored position with exact
 * numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "support/EngineHost.h"
#include "support/UiTestScene.h"

namespace {

using namespace Eng;
using LorqTest::UiTestScene;

class WheelScrollTest : public ::testing::Test {
protected:
    LorqTest::EngineHost host;
    UiTestScene ui;

    void SetUp() override { GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }

    // A view at (x, y) of w x h over a content of cw x ch, showing the content's top-left corner.
    ScrollRect* View(const std::string& pName, Transform* pParent, float pX, float pY, float pW, float pH, float pCw, float pCh) {
        auto* view = UiTestScene::Place(pName, pParent, pX, pY, pW, pH);
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask2D>();
        // Content taller than the view starts below it so that the tops meet: 600 - 2000 gives y =
        // -1400. Scrolling down raises y until it reaches 0 at the bottom.
        auto* content = UiTestScene::Place(pName + " Content", view, 0, pH - pCh, pCw, pCh);
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>().get();
        scroll->SetContent(content);
        // Without inertia the content stays where a step puts it, so positions can be compared
        // exactly.
        scroll->inertia = false;
        return scroll;
    }
    // The mouse is moved first because the pointer's position decides which view gets the steps of
    // the same frame.
    void Wheel(Vector2 pAt, Vector2 pSteps) {
        Input::InjectPointerMove(pAt);
        Input::InjectScroll(pSteps);
        host.Frame();
    }
};

TEST_F(WheelScrollTest, TheWheelScrollsTheViewUnderTheMouseAndStopsAtItsEdges) {
    ScrollRect* list = View("List", ui.root, 0, 0, 720, 600, 720, 2000);
    list->horizontal = false;
    RectTransform* content = list->content();
    const float top = content->anchoredPosition().y; // -1400

    struct Case {
        const char* name;
        Vector2 at, steps;
        float expectedY;
    } cases[] = {
        {"towards the user shows what is below", {360, 300}, {0, -2}, top + 80},
        {"away from the user goes back up", {360, 300}, {0, 1}, top + 40},
        {"outside the view nothing moves", {360, 900}, {0, -5}, top + 40},
        {"sideways does nothing to a vertical list", {360, 300}, {3, 0}, top + 40},
        {"not past the top", {360, 300}, {0, 10}, top},
        {"not past the bottom, elastic or not", {360, 300}, {0, -100}, 0},
    };
    // Each case starts where the last one ended, so their order matters. A step is worth 40
    // pixels: y goes from -1400 to -1320, back to -1360, stays there twice, returns to -1400 and
    // ends at 0, although 100 steps would be 4000 pixels.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wheel(c.at, c.steps);
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.expectedY);
        host.Frame(30); // nothing springs back or glides on
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.expectedY);
    }
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0) << "the wheel counts for its frame only";
    // Two injections before one frame add up: -1 and -2 are read as -3.
    Input::InjectScroll({0, -1});
    Input::InjectScroll({0, -2});
    host.Frame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, -3);
}

TEST_F(WheelScrollTest, TheTopmostScrollViewUnderThePointerTakesTheWheel) {
    ScrollRect* page = View("Page", ui.root, 0, 0, 720, 1280, 720, 3000);
    page->horizontal = false;
    // A sideways strip inside the page: the vertical wheel scrolls it sideways.
    ScrollRect* strip = View("Strip", page->content(), 0, 2500, 720, 200, 2000, 200);
    strip->vertical = false;
    // Differs from the page's 40 pixels a step, so the distance moved also shows that the strip's
    // own setting was used.
    strip->scrollSensitivity = 50;
    // Both start positions are kept, so each check can show that one view moved and the other did
    // not.
    const Vector2 pageAt = page->content()->anchoredPosition(), stripAt = strip->content()->anchoredPosition();

    Wheel({360, 880}, {0, -1}); // over the strip: y 780..980 while the page shows its top
    EXPECT_EQ(page->content()->anchoredPosition(), pageAt);
    EXPECT_FLOAT_EQ(strip->content()->anchoredPosition().x, stripAt.x - 50);

    // Below the strip's 780 to 980, so the page takes this step and the strip keeps its earlier
    // shift of 50.
    Wheel({360, 500}, {0, -1});
    EXPECT_FLOAT_EQ(page->content()->anchoredPosition().y, pageAt.y + 40);
    EXPECT_FLOAT_EQ(strip->content()->anchoredPosition().x, stripAt.x - 50);
}

} // namespace
