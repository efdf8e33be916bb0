/*
 * Checks which object receives pointer events, and in what order, by injecting mouse and touch
 * input and reading back a text log. Input is queued first and handled when host.Frame() runs, so
 * a test decides how many events share one frame. Recording components on the targets append the
 * event and their object's name to the fixture's log, which is compared with the expected
 * sequence. The raycast test asks EventSystem for the hit directly, and the scroll and toggle
 * tests also read the state the events leave behind.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/EngineHost.h"
#include "support/UiTestScene.h"

namespace {

using namespace Eng;
using LorqTest::PointerRecorder;
using LorqTest::UiTestScene;
using Log = std::vector<std::string>;

// Takes presses and clicks but no drags, as a button does.
struct PressRecorder : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    // Must point at the test's log before the first event arrives, because the handlers use it
    // without a null check.
    Log* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back("down " + gameObject()->name); }
    void OnPointerUp(PointerEventData&) override { log->push_back("up " + gameObject()->name); }
    void OnPointerClick(PointerEventData&) override { log->push_back("click " + gameObject()->name); }
};

// Members are built in order and destroyed in reverse, so the host exists before the scene and
// outlives it.
class PointerRoutingTest : public ::testing::Test {
protected:
    LorqTest::EngineHost host;
    UiTestScene ui;
    Log log;

    void SetUp() override { GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }

    PointerRecorder* Record(RectTransform* pRect) {
        auto* r = pRect->gameObject()->AddComponent<PointerRecorder>().get();
        r->log = &log;
        return r;
    }
    // Only an image with a recorder, not the engine's Button component. It covers pX to pX + 100
    // and pY to pY + 100, so a target placed at (100, 100) has its centre at (150, 150).
    Image* Button(const std::string& pName, Transform* pParent, float pX, float pY) {
        Image* img = UiTestScene::PlaceImage(pName, pParent, pX, pY, 100, 100);
        Record(img->rectTransform());
        return img;
    }
    // Press and release are queued together and handled in a single frame. The mouse stays where
    // it was, so the exit from this target is logged only when a later event moves the pointer
    // elsewhere.
    void Tap(float pX, float pY) {
        Input::InjectPointerDown({pX, pY});
        Input::InjectPointerUp({pX, pY});
        host.Frame();
    }
};

TEST_F(PointerRoutingTest, ClickGoesToTheTopmostTargetByCanvasOrderThenSiblingOrder) {
    auto* low = ui.Window("Low", 400);
    auto* high = ui.Window("High", 410);
    Button("UnderHigh", high, 100, 100);
    // Added later to the hierarchy but drawn below: its canvas sorts lower.
    Button("LowFirst", low, 100, 100);
    Button("LowSecond", low, 100, 100);
    Button("LowOnly", low, 300, 100);

    // Three buttons cover 100 to 200 on both axes, so this point lies in all of them. The next
    // one, x = 350, lies only in LowOnly, which spans 300 to 400.
    Tap(150, 150);
    Tap(350, 150);
    EXPECT_EQ(log,
              (Log{"enter UnderHigh", "down UnderHigh", "up UnderHigh", "click UnderHigh", "exit UnderHigh", "enter LowOnly",
                   "down LowOnly", "up LowOnly", "click LowOnly"}));

    log.clear();
    // 300 is below Low's 400, so the two windows swap places and Low's buttons now come first.
    high->gameObject()->GetComponent<Canvas>()->sortingOrder = 300;
    Tap(150, 150);
    // The later sibling is on top.
    EXPECT_EQ(log, (Log{"exit LowOnly", "enter LowSecond", "down LowSecond", "up LowSecond", "click LowSecond"}));
}

TEST_F(PointerRoutingTest, WhatLetsRaycastsThrough) {
    Button("Under", ui.root, 100, 100);
    Image* over = Button("Over", ui.root, 100, 100);
    auto* group = over->gameObject()->AddComponent<CanvasGroup>().get();
    // A scroll viewport that clips the over button's right half.
    auto* mask = UiTestScene::Place("Mask", ui.root, 0, 0, 150, 1280);
    mask->gameObject()->AddComponent<RectMask2D>();
    // Spans x 100 to 200, while its parent mask ends at x = 150. The probe at 120 is therefore
    // inside the mask and the one at 180 is inside the button's rectangle but cut away.
    Image* clipped = Button("Clipped", mask, 100, 300);

    struct Case {
        const char* name;
        std::function<void()> change;
        Vector2 at;
        const char* hit;
    };
    // The cases run in order on the same objects and each change stays in force, so a new case has
    // to restore whatever an earlier one switched off if it needs it. Reordering them changes the
    // results.
    const Case cases[] = {
        {"the topmost target takes it", [] {}, {150, 150}, "Over"},
        {"not a raycast target", [&] { over->raycastTarget = false; }, {150, 150}, "Under"},
        {"a group that does not block",
         [&] {
             // Restores the switch from the previous case, so that only the group can be what lets
             // the ray through to Under.
             over->raycastTarget = true;
             group->blocksRaycasts = false;
         },
         {150, 150},
         "Under"},
        {"a non-interactable group still blocks",
         [&] {
             group->blocksRaycasts = true;
             group->interactable = false;
         },
         {150, 150},
         "Over"},
        {"inactive", [&] { over->gameObject()->SetActive(false); }, {150, 150}, "Under"},
        {"inside a mask", [] {}, {120, 350}, "Clipped"},
        {"clipped away by a mask", [] {}, {180, 350}, nullptr},
        {"outside every target", [] {}, {600, 1000}, nullptr},
    };
    (void)clipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // No frame runs between the change and this query, so the change has to show in the
        // raycast at once.
        Graphic* hit = EventSystem::current()->RaycastAt(c.at);
        EXPECT_EQ(hit ? hit->gameObject()->name : std::string("nothing"), c.hit ? c.hit : "nothing");
    }
}

TEST_F(PointerRoutingTest, EnterAndExitFollowTheMouseAndTouches) {
    Button("A", ui.root, 100, 100);
    Button("B", ui.root, 300, 100);
    Input::InjectPointerMove({150, 150});
    host.Frame();
    // Both moves fall in one frame, yet B must still be entered and left. This would fail if only
    // the last position of a frame were looked at.
    Input::InjectPointerMove({350, 150});
    Input::InjectPointerMove({600, 600});
    host.Frame();
    EXPECT_EQ(log, (Log{"enter A", "exit A", "enter B", "exit B"}));

    // A finger enters on touching and leaves on lifting.
    log.clear();
    // Unlike the mouse, a lifted finger leaves no pointer resting on the target, so the exit comes
    // in the same frame as the click.
    Input::InjectTouchDown(0, {150, 150});
    Input::InjectTouchUp(0, {150, 150});
    host.Frame();
    EXPECT_EQ(log, (Log{"enter A", "down A", "up A", "click A", "exit A"}));
}

TEST_F(PointerRoutingTest, ChildrenPassEventsToTheNearestHandlerAbove) {
    Image* button = Button("Button", ui.root, 100, 100);
    // Has no recorder of its own and covers x 110 to 160 and y 110 to 130, so the tap at (120,
    // 120) lands on it and the events have to climb to Button.
    Image* label = UiTestScene::PlaceImage("Label", button->transform(), 10, 10, 50, 20);
    (void)label;
    Tap(120, 120);
    EXPECT_EQ(log, (Log{"enter Button", "down Button", "up Button", "click Button"}));
}

TEST_F(PointerRoutingTest, DragPastTheThresholdBeginsDragsAndEnds) {
    Button("Knob", ui.root, 100, 100);
    Button("Slot", ui.root, 400, 100);
    host.PointerDown(150, 150);
    host.Frame();
    Input::InjectPointerMove({155, 150}); // under the 10-pixel threshold
    host.Frame();
    EXPECT_EQ(log, (Log{"enter Knob", "down Knob"}));
    // 300 is 150 pixels from the press and outside Knob, which gives the exit, the begin and the
    // first drag. 450 lies in Slot (400 to 500), so Slot is entered while Knob still gets the
    // drag.
    Input::InjectPointerMove({300, 150});
    Input::InjectPointerMove({450, 150});
    host.Frame();
    // The release is split between two objects: Knob, which took the press, gets the up and the
    // end of the drag, while Slot under the pointer gets the drop in between.
    host.PointerUp(450, 150);
    host.Frame();
    // Dragged by the same object that took the press: released elsewhere, so no click.
    EXPECT_EQ(log,
              (Log{"enter Knob", "down Knob", "exit Knob", "begin Knob", "drag Knob", "enter Slot", "drag Knob", "up Knob", "drop Slot",
                   "end Knob"}));
}

TEST_F(PointerRoutingTest, ADragTakenByAScrollViewCancelsTheButtonsClick) {
    auto* view = UiTestScene::Place("View", ui.root, 0, 0, 720, 600);
    // Gives the view itself a graphic to hit where no item covers it. The second drag depends on
    // this: by then Item has moved up to about y = 200 or higher, above the press at 150.
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    auto* content = UiTestScene::Place("Content", view, 0, 0, 720, 2000);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>().get();
    scroll->SetContent(content);
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // The view is 600 high and the content 2000, so 600 - 2000 = -1400 lines up their tops. Item,
    // at 1500 in the content, then appears at y = 100 to 200, under the press at 150.
    content->SetAnchoredPosition({0, -1400}); // showing the content's top
    Image* item = UiTestScene::PlaceImage("Item", content, 100, 1500, 100, 100);
    // PressRecorder handles no drags, so the drag passes Item by and reaches the ScrollRect above
    // it. A PointerRecorder would take the drag itself.
    item->gameObject()->AddComponent<PressRecorder>()->log = &log;

    host.PointerDown(150, 150);
    host.Frame();
    // Moves 100 pixels up, which takes the content from -1400 to about -1300. The upper bound of
    // -1200 leaves room for the glide after release.
    Input::InjectPointerMove({150, 250});
    host.Frame();
    host.PointerUp(150, 250);
    host.Frame();
    EXPECT_EQ(log, (Log{"down Item", "up Item"}));      // no click: the scroll view took the drag
    EXPECT_GT(content->anchoredPosition().y, -1300.5f); // followed the finger, and glides on after release
    EXPECT_LT(content->anchoredPosition().y, -1200.0f);

    // Dragging past the end is clamped.
    host.PointerDown(150, 150);
    host.Frame();
    // 1450 pixels up from about -1300 would carry the content past 0, where its bottom edge meets
    // the view's. Clamped movement holds it there, which is normalized position 0.
    Input::InjectPointerMove({150, 1600});
    host.Frame();
    host.PointerUp(150, 1600);
    host.Frame(30);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);
}

TEST_F(PointerRoutingTest, TogglesFlipOnClickAndAGroupKeepsOneOn) {
    auto* groupObject = UiTestScene::Place("Tabs", ui.root, 0, 0, 720, 200);
    auto* group = groupObject->gameObject()->AddComponent<ToggleGroup>().get();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The tabs start at x = 10, 210 and 410 and are 150 wide, so the taps at 260 and 460 hit
        // the second and the third.
        Image* img = UiTestScene::PlaceImage("Tab" + std::to_string(i), groupObject, 10 + 200 * i, 0, 150, 150);
        Image* check = UiTestScene::PlaceImage("Check", img->transform(), 0, 0, 20, 20);
        check->raycastTarget = false;
        auto* t = img->gameObject()->AddComponent<Toggle>().get();
        // Set before the toggle joins the group, so the group starts with exactly one toggle on.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGraphic(check);
        t->SetGroup(group);
        toggles.push_back(t);
    }
    // Holds 1 for each switch on and -1 for each switch off, so a second tap that turned the tab
    // off and on again would show up as extra entries.
    std::vector<int> changes;
    toggles[1]->onValueChanged.AddListener([&](bool pOn) { changes.push_back(pOn ? 1 : -1); });
    Tap(260, 50);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(toggles[1]->graphic()->enabled());
    EXPECT_FALSE(toggles[0]->graphic()->enabled());
    Tap(260, 50); // the one that is on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(changes, std::vector<int>{1});
    toggles[2]->interactable = false;
    Tap(460, 50);
    EXPECT_FALSE(toggles[2]->isOn());
}

} // namespace

namespace {
// A quit button: its click turns the whole event system off, or destroys it.
struct SwitchOff : Component, IPointerClickHandler {
    // Must be set before the click, which uses it unchecked. The click runs inside this system's
    // own event pass.
    GameObject* system = nullptr;
    bool destroy = false;
    void OnPointerClick(PointerEventData&) override {
        if (destroy) DestroyImmediate(system);
        else system->SetActive(false);
    }
};
} // namespace

// The event system's own records outlive the pass in which a handler turns it off or destroys it.
TEST_F(PointerRoutingTest, AHandlerMayTurnOffOrDestroyTheEventSystem) {
    // Turning off comes first because it can be undone for the next round, while a destroyed
    // system cannot.
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "turned off");
        GameObject* system = GameObject::Find("EventSystem");
        ASSERT_TRUE(system);
        Image* quit = Button("Quit" + std::to_string(destroy), ui.root, 100, 100);
        auto* off = quit->gameObject()->AddComponent<SwitchOff>().get();
        off->system = system;
        off->destroy = destroy;
        Tap(150, 150);
        // The recorder sits on the same object as SwitchOff. Its click must be the last entry, so
        // nothing more is logged in that frame once the system is gone.
        EXPECT_EQ(log.back(), "click Quit" + std::to_string(destroy));
        log.clear();
        Tap(150, 150);
        EXPECT_TRUE(log.empty()) << "no event system: no events";
        if (!destroy) {
            // The next round places its button at the same spot, so this one is removed, and the
            // system is woken and given a frame before the next tap.
            Destroy(quit->gameObject());
            system->SetActive(true);
            host.Frame();
        }
    }
}
