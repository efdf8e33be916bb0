#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "framework/ui/listener/UButtonListener.h"
#include "framework/ui/listener/UClickListener.h"
#include "framework/ui/listener/UDragListener.h"
#include "framework/ui/listener/ULongPressListener.h"
#include "framework/ui/listener/UPressListener.h"
#include "tests/framework/ui/WindowFixture.h"

using namespace Lorq;

namespace {

struct ButtonsWindow : LorqTest::RecordingWindow<ButtonsWindow> {
    std::string uiName() const override { return "testwin"; }
    std::string prefabName() const override { return "Buttons"; }
};

// On the 720 x 1280 screen: "Ok" at the centre, "Hold" 300 below it, "Drag" 300 above it.
const char* kButtonsTemplate = R"({
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas"}, {"type": "GUIUniversalComp", "resources": {"componentItems": [
      {"key": "ok", "value": "Panel/Ok"}, {"key": "hold", "value": "Panel/Hold"}, {"key": "drag", "value": "Panel/Drag"}]}}],
  "children": [{"name": "Panel", "rect": {"sizeDelta": [720, 1280]}, "children": [
      {"name": "Ok", "rect": {"sizeDelta": [200, 100]}, "components": [{"type": "Image", "color": "#3080F0"}],
       "children": [{"name": "Label", "rect": {"sizeDelta": [180, 80]}, "components": [{"type": "UText", "text": "k_ok"}]}]},
      {"name": "Hold", "rect": {"sizeDelta": [200, 100], "anchoredPosition": [0, -300]}, "components": [{"type": "Image"}]},
      {"name": "Drag", "rect": {"sizeDelta": [200, 100], "anchoredPosition": [0, 300]}, "components": [{"type": "Image"}]}]}]
})";

struct ListenerRoutingTest : LorqTest::WindowFixture {
    std::map<std::string, std::string> ExtraTemplates() const override { return {{"Buttons", kButtonsTemplate}}; }
    ButtonsWindow* w = nullptr;
    void SetUp() override {
        LorqTest::WindowFixture::SetUp();
        w = OpenShown<ButtonsWindow>();
        host.AdvanceReal(1.0); // clear of the start-up second of the click gap
    }
    Eng::GameObject* Control(const char* pKey) { return w->GetComp<Eng::GameObject>(pKey); }
};

TEST_F(ListenerRoutingTest, ClicksAreDebouncedOnRealTime) {
    int clicks = 0, each = 0, data = 0;
    UClickListener* click = UClickListener::Get(Control("ok"), 42);
    click->onSingleClick.Add([&] { ++clicks; });
    click->onClick.Add([&](Eng::GameObject*, int d) { data = d; });
    auto key = UClickListener::onEachClick.Add([&] { ++each; });
    host.Tap(360, 640); // on the label: the click goes to the button under it
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(data, 42);
    host.AdvanceReal(0.22);
    host.Tap(360, 640); // 0.25 s after the first: ignored
    EXPECT_EQ(clicks, 1);
    host.AdvanceReal(0.3);
    host.Tap(360, 640);
    EXPECT_EQ(clicks, 2);
    host.Tap(100, 100); // beside every control
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(each, 2);
    click->UseGlogalEvent(false);
    host.AdvanceReal(0.4);
    host.Tap(360, 640);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(each, 2);
    UClickListener::onEachClick.Remove(key);
}

TEST_F(ListenerRoutingTest, DoubleClicksReplaceSingleClicks) {
    int singles = 0, doubles = 0;
    UClickListener* click = UClickListener::Get(Control("ok"));
    click->onSingleClick.Add([&] { ++singles; });
    click->onDoubleClick.Add([&](Eng::GameObject*, int) { ++doubles; });
    host.Tap(360, 640);
    host.AdvanceReal(0.1);
    host.Tap(360, 640); // within 0.2 s
    EXPECT_EQ(doubles, 1);
    host.AdvanceReal(0.5);
    host.Tap(360, 640);
    host.AdvanceReal(0.3);
    host.Tap(360, 640); // too late: the first of a new pair
    EXPECT_EQ(doubles, 1);
    host.AdvanceReal(0.05);
    host.Tap(360, 640);
    EXPECT_EQ(doubles, 2);
    EXPECT_EQ(singles, 0);
}

TEST_F(ListenerRoutingTest, ButtonListenerAlwaysRaisesItsGlobalEvent) {
    int clicks = 0, each = 0, data = 0;
    UButtonListener* button = UButtonListener::Get(Control("ok"), 5);
    button->onClick.Add([&] { ++clicks; });
    button->onIntClick.Add([&](int d) { data = d; });
    auto key = UButtonListener::onEachButtonClick.Add([&] { ++each; });
    host.Tap(360, 640);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments. One tap reaches the plain, the class-wide and the numbered event, and the last
    // carries the 5 given to Get.
    EXPECT_EQ((std::vector<int>{clicks, each, data}), (std::vector<int>{1, 1, 5}));
    UButtonListener::onEachButtonClick.Remove(key);
}

TEST_F(ListenerRoutingTest, LongPressFiresAtOneSecondAndPressAtRelease) {
    int press = 0, longPress = 0;
    ULongPressListener* hold = ULongPressListener::Get(Control("hold"));
    hold->onPress.Add([&] { ++press; });
    hold->onLongPress.Add([&] { ++longPress; });
    // Hold lies 300 below the middle, at y 340. Half a second is short of the limit, so the
    // release gives a press and no long press.
    host.PointerDown(360, 340);
    host.AdvanceGame(0.5f);
    host.PointerUp(360, 340);
    host.Frame();
    EXPECT_EQ((std::pair{press, longPress}), (std::pair{1, 0}));

    host.PointerDown(360, 340);
    host.AdvanceGame(0.95f);
    EXPECT_EQ(longPress, 0);
    host.AdvanceGame(0.1f);
    EXPECT_EQ(longPress, 1);
    host.AdvanceGame(0.5f);
    EXPECT_EQ(longPress, 1) << "once per press";
    host.PointerUp(360, 340);
    host.Frame();
    // The release counts as a press even after the long press has fired, so the total is 2.
    EXPECT_EQ(press, 2);
}

TEST_F(ListenerRoutingTest, HeldPressRepeatsCountedInFrames) {
    std::vector<int> pressFrames;
    int clicks = 0, frame = 0;
    UPressListener* repeat = UPressListener::Get(Control("hold"), 5, 30);
    repeat->onPress.Add([&](Eng::GameObject*, int) { pressFrames.push_back(frame); });
    repeat->onClick.Add([&](Eng::GameObject*, int) { ++clicks; });
    host.Frame(); // starts, subscribing to the control's down and up
    host.PointerDown(360, 340);
    frame = 1;
    host.Frame(); // the down arrives and the first held frame runs
    for (frame = 2; frame <= 45; ++frame) host.Frame();
    host.PointerUp(360, 340);
    host.Frame(); // frame 46: the release
    EXPECT_EQ(pressFrames, (std::vector<int>{30, 35, 40, 45, 46})) << "the last one at the release";
    host.AdvanceReal(0.5);
    host.PointerDown(360, 340);
    host.Frame(10);
    host.PointerUp(360, 340);
    host.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pressFrames.size(), 5u);
}

TEST_F(ListenerRoutingTest, DragEventsFollowThePointer) {
    std::vector<std::string> seen;
    Eng::Vector2 last;
    UDragListener* drag = UDragListener::Get(Control("drag"));
    drag->onBegine.Add([&](Eng::PointerEventData&) { seen.push_back("begin"); });
    drag->onDrag.Add([&](Eng::PointerEventData& e) { seen.push_back("drag"), last = e.position; });
    drag->onEnd.Add([&](Eng::PointerEventData&) { seen.push_back("end"); });
    drag->onDrop.Add([&](Eng::PointerEventData&) { seen.push_back("drop"); });
    host.PointerDown(360, 940);
    host.Frame();
    Eng::Input::InjectPointerMove({380, 940});
    host.Frame();
    Eng::Input::InjectPointerMove({400, 945});
    host.Frame();
    // The release point is still inside Drag's box, x 260..460 and y 890..990, so the control
    // receives its own drop, and that comes before the end.
    host.PointerUp(400, 945);
    host.Frame();
    // The number of drag events is left open; begin, drag, drop and end make at least four. This
    // is an assertion because front() and back() need a vector that is not empty.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front(), "begin");
    EXPECT_EQ(seen.back(), "end");
    EXPECT_NE(std::find(seen.begin(), seen.end(), "drop"), seen.end());
    EXPECT_EQ(last.x, 400);
}

} // namespace
