/*
 * Drives form controls and a scene object listener through simulated taps and typing, then checks
 * their state, their events and the pixels drawn. The form tests open a window built from a JSON
 * template, look its controls up by key and act on them in screen coordinates worked out from the
 * template's rects, with y counted from the bottom. Input takes effect as frames run, so typed
 * text and separate presses are each followed by one. The listener tests use a camera and a box
 * collider instead, and check how a UI image in front of the box changes what is heard.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "framework/ui/listener/UThreeDListener.h"
#include "framework/ui/listener/UValueListener.h"
#include "framework/ui/widget/UDropdown.h"
#include "framework/ui/widget/UInputField.h"
#include "framework/ui/widget/UInputField2.h"
#include "framework/ui/widget/USlider.h"
#include "support/TestFiles.h"
#include "support/UiTestScene.h"
#include "tests/framework/ui/WindowFixture.h"

using namespace Lorq;
namespace fs = std::filesystem;

namespace {

struct FormWindow : LorqTest::RecordingWindow<FormWindow> {
    std::string uiName() const override { return "testwin"; }
    // Must match the key that ExtraTemplates uses for the form's JSON.
    std::string prefabName() const override { return "Form"; }
};

// On the 720 x 1280 screen: the name field at x 120..600, y 900..980; the volume slider's track at
// x 120..600, y 770..810; the fruit dropdown at x 120..600, y 600..680, its list hanging below.
const char* kFormTemplate = R"({
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas"}, {"type": "GUIUniversalComp", "resources": {"componentItems": [
      {"key": "name", "value": "Panel/Name"}, {"key": "code", "value": "Panel/Code"},
      {"key": "volume", "value": "Panel/Volume"}, {"key": "fruit", "value": "Panel/Fruit"}]}}],
  "children": [{"name": "Panel", "rect": {"sizeDelta": [720, 1280]}, "components": [{"type": "Image", "color": "#FFF4DC"}],
    "children": [
      {"name": "Name", "rect": {"sizeDelta": [480, 80], "anchoredPosition": [0, 300]},
       "components": [{"type": "Image", "color": "#FFFFFF"}, {"type": "UInputField2", "characterLimit": 12}],
       "children": [
         {"name": "Text", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-30, 0]},
          "components": [{"type": "Text", "fontSize": 36, "color": "#402010", "alignment": "MiddleLeft", "raycastTarget": false}]},
         {"name": "Placeholder", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-30, 0]},
          "components": [{"type": "Text", "text": "Your name", "fontSize": 36, "fontStyle": "Italic", "color": "#A09080",
                          "alignment": "MiddleLeft", "raycastTarget": false}]}]},
      {"name": "Code", "rect": {"sizeDelta": [200, 80], "anchoredPosition": [0, 450]},
       "components": [{"type": "Image", "color": "#FFFFFF"}, {"type": "UInputField", "contentType": "IntegerNumber",
                       "characterLimit": 4, "text": "12x3", "caretColor": "#FF0000"}],
       "children": [{"name": "Text", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0]},
                     "components": [{"type": "Text", "fontSize": 36, "color": "#402010", "alignment": "MiddleCenter"}]}]},
      {"name": "Volume", "rect": {"sizeDelta": [480, 40], "anchoredPosition": [0, 150]},
       "components": [{"type": "Image", "color": "#D8C8B0"},
                      {"type": "USlider", "fillRect": "Fill Area/Fill", "handleRect": "Handle Slide Area/Handle",
                       "minValue": 0, "maxValue": 100, "wholeNumbers": true, "value": 60}],
       "children": [
         {"name": "Fill Area", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]},
                        "components": [{"type": "Image", "color": "#40B060", "raycastTarget": false}]}]},
         {"name": "Handle Slide Area", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          "children": [{"name": "Handle", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [40, 24]},
                        "components": [{"type": "Image", "color": "#F08020"}]}]}]},
      {"name": "Fruit", "rect": {"sizeDelta": [480, 80], "anchoredPosition": [0, 0]},
       "components": [{"type": "Image", "color": "#FFFFFF"},
                      {"type": "UDropdown", "options": ["Cherry", "Grape", "Lemon", "Melon", "Peach"], "value": 1}],
       "children": [
         {"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-30, 0]},
          "components": [{"type": "Text", "fontSize": 36, "color": "#402010", "alignment": "MiddleLeft", "raycastTarget": false}]},
         {"name": "Arrow", "rect": {"anchorMin": [1, 0], "anchorMax": [1, 1], "sizeDelta": [60, 0], "anchoredPosition": [-30, 0]},
          "components": [{"type": "Text", "text": "▼", "fontSize": 30, "color": "#806040", "alignment": "MiddleCenter",
                          "raycastTarget": false}]},
         {"name": "Template", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1], "sizeDelta": [0, 70],
                                       "anchoredPosition": [0, -4]},
          "components": [{"type": "Image", "color": "#FFFDF6"}, {"type": "Outline", "effectColor": "#C0B090"}],
          "children": [{"name": "Item", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 70]},
                        "components": [{"type": "Image", "color": "#FFFDF6"}, {"type": "Toggle", "graphic": "Check"}],
                        "children": [
            {"name": "Check", "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "sizeDelta": [20, 20], "anchoredPosition": [25, 0]},
             "components": [{"type": "Image", "color": "#40B060", "raycastTarget": false}]},
            {"name": "Item Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, 0], "anchoredPosition": [20, 0]},
             "components": [{"type": "Text", "fontSize": 32, "color": "#402010", "alignment": "MiddleLeft", "raycastTarget": false}]}]}]}]}]}]
})";

struct FormControlsTest : LorqTest::WindowFixture {
    std::map<std::string, std::string> ExtraTemplates() const override { return {{"Form", kFormTemplate}}; }
    FormWindow* w = nullptr;
    // Every test opens its own window, so each starts from the values in the template: volume 60,
    // Grape chosen, an empty name.
    void SetUp() override {
        LorqTest::WindowFixture::SetUp();
        w = OpenShown<FormWindow>();
    }
    // The key is one from the template's componentItems, so "volume" leads to the object at
    // Panel/Volume. Gives null when the object or the component is missing; only the first test
    // checks for that.
    template <class T>
    T* Control(const char* pKey) {
        Eng::GameObject* go = w->GetComp<Eng::GameObject>(pKey);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The frame lets the focused field take the text, so its new content can be checked as soon as
    // this returns. A field must have been tapped or activated before.
    void Type(const std::string& pText) {
        Eng::Input::InjectText(pText);
        host.Frame();
    }
};

TEST_F(FormControlsTest, TemplatesAuthorTheControlsAsTheFrameworkKinds) {
    auto* name = Control<UInputField2>("name");
    auto* code = Control<UInputField>("code");
    auto* volume = Control<USlider>("volume");
    auto* fruit = Control<UDropdown>("fruit");
    // Stops here if a control is missing, showing the first logged error, since the checks below
    // use the pointers.
    ASSERT_TRUE(name && code && volume && fruit) << (host.errors.empty() ? "" : host.errors.front());
    EXPECT_EQ(name->characterLimit, 12);
    // The template gives "12x3" with IntegerNumber and a limit of 4: the x is dropped and the
    // three digits stay.
    EXPECT_EQ(code->text(), "123") << "the authored text obeys the content type";
    EXPECT_FLOAT_EQ(volume->value(), 60);
    EXPECT_EQ(fruit->value(), 1);
    // Value 1 counts from zero, so the caption is the second option.
    EXPECT_EQ(fruit->captionText()->text, "Grape");
    EXPECT_TRUE(host.errors.empty()) << host.errors.front();
}

TEST_F(FormControlsTest, UInputField2PutsTheCaretAtTheEndAfterEveryTap) {
    auto* name = Control<UInputField2>("name");
    auto* code = Control<UInputField>("code");
    host.Tap(500, 940);
    Type("Lemonade");
    // The text area is inset by 15 px on each side of the field, so it starts at x 135 and this
    // tap lands 5 px into it.
    host.Tap(140, 940); // on the first letter: the plain field would put the caret there
    // "Lemonade" has eight letters, so position 8 is behind the last one.
    EXPECT_EQ(name->caretPosition(), 8);
    EXPECT_FALSE(name->hasSelection());
    // Typing shows that the reported caret is also where text goes in: at the front the result
    // would be "!Lemonade".
    Type("!");
    EXPECT_EQ(name->text(), "Lemonade!");

    // The code field spans x 260..460 and y 1050..1130 with its text centred on x 360, so the tap
    // is well to the left of the middle and the caret cannot end up behind the third digit.
    host.Tap(300, 1090); // the plain field keeps the caret where the press was
    EXPECT_TRUE(code->isFocused());
    EXPECT_LT(code->caretPosition(), 3);
}

TEST_F(FormControlsTest, UValueListenerHearsTheControlOnItsObject) {
    std::vector<std::string> texts;
    std::vector<float> volumes, fruits;
    // Get is given the control itself, and the listener passes on its changes: text through
    // strChanged, slider and dropdown values through floatChanged.
    UValueListener::Get(Control<UInputField2>("name"))->strChanged.Add([&](const std::string& s) { texts.push_back(s); });
    UValueListener::Get(Control<USlider>("volume"))->floatChanged.Add([&](float v) { volumes.push_back(v); });
    UValueListener::Get(Control<UDropdown>("fruit"))->floatChanged.Add([&](float v) { fruits.push_back(v); });
    host.Frame(); // the listeners find their controls at their start

    host.Tap(500, 940);
    Type("Kiwi");
    host.Tap(180, 790); // 60 px into the 480 px track
    host.Tap(360, 640); // opens the list: Cherry at 526..596, Grape, Lemon, Melon at 316..386
    // Rows are 70 px high and start at y 596, so Melon, index 3, spans 316..386 and holds y 350.
    host.Tap(360, 350);
    // The injected word arrives as one change, not one for each letter.
    EXPECT_EQ(texts, std::vector<std::string>{"Kiwi"});
    // 60 / 480 of the range 0..100 is 12.5, which wholeNumbers turns into 13. A single entry also
    // shows that press and release together report one change, and that the authored 60 was not
    // reported.
    EXPECT_EQ(volumes, std::vector<float>{13});
    EXPECT_EQ(fruits, std::vector<float>{3.0f}) << "the chosen index, as a float";
}

TEST_F(FormControlsTest, AFormDrawsItsControlsWithTheListOpenOnTop) {
    host.Tap(500, 940);
    Type("Ada");
    host.Tap(360, 640);
    auto* name = Control<UInputField2>("name");
    name->ActivateInputField(); // back to the field, caret shown, list still open
    name->MoveTextEnd(false);
    host.Frame();
    // Checked before the screenshot, so that the picture is known to be taken with the caret on.
    ASSERT_TRUE(name->caretVisible());
    const char* dir = std::getenv("LORQ_SHOT_DIR");
    // With LORQ_SHOT_DIR set the pictures go to that directory; otherwise they land in the host's
    // own one.
    const fs::path png = (dir ? fs::path(dir) : host.persistentDir()) / "form-controls.png";
    ASSERT_TRUE(Eng::Renderer::screen().Screenshot(png.string()));
    Eng::DecodedImage image;
    std::string error;
    const std::string bytes = LorqTest::ReadFile(png);
    ASSERT_TRUE(Eng::ImageCodec::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), image, error)) << error;
    // Rows in the image run from the top while the test counts from the bottom, so for a height of
    // 1280, y 790 is row 1280 - 1 - 790 = 489. Each pixel has four bytes, and alpha is left out.
    // image is captured by reference, so after the second decode below the same lambda reads the
    // second picture.
    auto pixel = [&](int x, int yFromBottom) {
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(image.height - 1 - yFromBottom) * image.width + x) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    using P = std::array<int, 3>;
    // The track starts at x 120 and is 480 px wide, so 60 of 100 ends at 120 + 288 = 408: x 300 is
    // inside the fill and x 500 beyond it.
    EXPECT_EQ(pixel(300, 790), (P{0x40, 0xB0, 0x60})) << "the fill up to 60 of 100";
    EXPECT_EQ(pixel(500, 790), (P{0xD8, 0xC8, 0xB0})) << "the track beyond it";
    // The handle is 40 px wide and centred on 408, so it covers x 388..428 over the end of the
    // fill.
    EXPECT_EQ(pixel(408, 790), (P{0xF0, 0x80, 0x20})) << "the handle at 60";
    // The check is 20 px wide with its centre 25 px from the row's left edge, at x 145. Grape's
    // row spans y 456..526, so its centre is 491; Cherry's is 70 px higher, at 561.
    EXPECT_EQ(pixel(145, 491), (P{0x40, 0xB0, 0x60})) << "the check of the chosen option (Grape, the second item)";
    EXPECT_EQ(pixel(145, 561), (P{0xFF, 0xFD, 0xF6})) << "none by the first";
    // y 300 lies in the last row, Peach at 246..316, and x 590 is to the right of its label, so
    // only the row's background shows. The panel behind has another colour, #FFF4DC.
    EXPECT_EQ(pixel(590, 300), (P{0xFF, 0xFD, 0xF6})) << "the open list, over the panel";

    // A selection lies behind the glyphs it covers, in place of the caret.
    name->SetSelection(0, 3);
    // The frame redraws the field with "Ada" selected; a screenshot before it would still show the
    // old state.
    host.Frame();
    const fs::path selected = png.parent_path() / "form-selection.png";
    ASSERT_TRUE(Eng::Renderer::screen().Screenshot(selected.string()));
    const std::string selectedBytes = LorqTest::ReadFile(selected);
    ASSERT_TRUE(Eng::ImageCodec::Decode(reinterpret_cast<const std::uint8_t*>(selectedBytes.data()), selectedBytes.size(), image, error));
    // The text area starts at x 135, so this is 2 px inside the selection, on a spot no glyph
    // covers.
    const auto tinted = pixel(137, 960); // left of the "A", near the top of the line
    // Red is 0.66 * 0.75 + 0.25 = 0.745, or 190 of 255; green is 0.81 * 0.75 + 0.25 = 0.8575, or
    // about 219. Blue is 1 in both layers and stays exactly 255.
    EXPECT_NEAR(tinted[0], 190, 3);      // (0.66, 0.81, 1) at 0.75 over white
    EXPECT_NEAR(tinted[1], 219, 3);
    EXPECT_EQ(tinted[2], 255);
    EXPECT_EQ(pixel(300, 960), (P{0xFF, 0xFF, 0xFF})) << "the field beyond the selection";
}

// The listener for scene objects: a body under the main camera, and a UI button over part of it.
struct ThreeDListenerTest : ::testing::Test {
    LorqTest::TestHost host;
    // One entry for each event, in order, such as "down Crate 7": the event, the object's name and
    // the listener's number.
    std::vector<std::string> heard;
    // Does not own the object. The shared pointer made in SetUp ends there, so the tests rely on
    // the scene to keep the crate alive.
    Eng::GameObject* crate = nullptr;

    void SetUp() override {
        // The camera and the event system are made only when there is none yet, so a second one
        // never competes with the first.
        if (!Eng::Camera::main()) {
            auto camera = Eng::GameObject::Create("Main Camera");
            camera->tag = "MainCamera";
            camera->transform()->SetPosition({0, 0, -10});
            camera->AddComponent<Eng::Camera>();
        }
        if (!Eng::EventSystem::current()) Eng::GameObject::Create("EventSystem")->AddComponent<Eng::EventSystem>();
        auto go = Eng::GameObject::Create("Crate");
        go->transform()->SetPosition({0, 0, 0});
        go->AddComponent<Eng::BoxCollider2D>()->SetSize({2, 2});
        crate = go.get();
        host.Frame();
    }
    // Both handlers write to the same list, so a test can check the order of down and up as well
    // as their number.
    void Listen(UThreeDListener* pListener) {
        pListener->onDown.Add([this](Eng::GameObject* g, int d) { heard.push_back("down " + g->name + " " + std::to_string(d)); });
        pListener->onUp.Add([this](Eng::GameObject* g, int d) { heard.push_back("up " + g->name + " " + std::to_string(d)); });
    }
};

TEST_F(ThreeDListenerTest, DownAndUpOnTheColliderUnlessTheUIIsOverIt) {
    Listen(UThreeDListener::Get(crate, 7));
    EXPECT_TRUE(host.errors.empty());
    // The camera shows the crate at the screen's centre, 256 px wide; a button covers its left half.
    LorqTest::UiTestScene ui;
    // The image covers x 200..360 and y 500..800. The crate spans x 232..488, so its left half is
    // behind the image and x 360..488 stays free.
    LorqTest::UiTestScene::PlaceImage("Button", ui.root, 200, 500, 160, 300);
    host.Frame();

    // x 420 is on the free half of the crate, x 300 on the covered half; the taps below use these
    // two points.
    host.Tap(420, 640);
    EXPECT_EQ(heard, (std::vector<std::string>{"down Crate 7", "up Crate 7"}));
    heard.clear();
    host.Tap(300, 640); // through the button: neither
    EXPECT_TRUE(heard.empty());

    // Pressed beside the button and released over it: the down, not the up.
    host.PointerDown(420, 640);
    // A frame between press and release makes each of them handled at its own pointer position.
    host.Frame();
    host.PointerUp(300, 640);
    host.Frame();
    // Where the pointer is released decides about the up on its own: a down that was heard does
    // not bring an up over the UI.
    EXPECT_EQ(heard, std::vector<std::string>{"down Crate 7"});
    heard.clear();
    // Pressed over the button and released beside it: nothing, the down was the UI's.
    host.PointerDown(300, 640);
    host.Frame();
    host.PointerUp(420, 640);
    host.Frame();
    EXPECT_TRUE(heard.empty());
    // Shows that the two split presses leave nothing behind that would block or double the next
    // one.
    host.Tap(420, 640);
    EXPECT_EQ(heard, (std::vector<std::string>{"down Crate 7", "up Crate 7"})) << "the next press is heard again";
}

TEST_F(ThreeDListenerTest, AnObjectWithoutAColliderIsReportedAndStillGetsItsListener) {
    auto bare = Eng::GameObject::Create("Bare");
    UThreeDListener* listener = UThreeDListener::Get(bare.get());
    ASSERT_NE(listener, nullptr);
    // The text must match the logged message letter for letter, spelling included.
    EXPECT_TRUE(host.LogContains("Can Not Found Collier"));
    // A second Get finds the listener already on the object, returns it and replaces its number
    // with 3, so the number last given counts.
    EXPECT_EQ(UThreeDListener::Get(bare.get(), 3), listener);
    EXPECT_EQ(listener->mData, 3);
    EXPECT_EQ(host.CountLines("Can Not Found Collier"), 1) << "reported when the listener is added only";
}

} // namespace
