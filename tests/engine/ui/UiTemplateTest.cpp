/*
 * Builds game objects from JSON templates and checks that components, rectangles and sprites
 * arrive as written, and that mistakes are reported usefully. Build parses the text and
 * instantiates it. Sprite names go through the resolver that the fixture installs, and logged
 * errors are read from host.errors. Bad fields yield no object, while a missing sprite is reported
 * but leaves the object usable.
 */
#include <gtest/gtest.h>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/UIComponents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/EngineHost.h"
#include "support/NearAsserts.h"

namespace {

using namespace Eng;

class UiTemplateTest : public ::testing::Test {
protected:
    LorqTest::EngineHost host;
    std::shared_ptr<Sprite> button = Sprite::Create(std::make_shared<Texture2D>(64, 32), {0, 0, 64, 32}, {0.5f, 0.5f});

    void SetUp() override {
        // Knows a single name and returns null for others, which is how the missing sprite case is
        // produced. The lambda captures the fixture, so it must not be called after the fixture is
        // gone.
        UIComponents::SetSpriteResolver([this](const std::string& pName) { return pName == "UISprite/common:btn" ? button : nullptr; });
    }
    // The resolver is set through a static call rather than on an object of this fixture, so it is
    // cleared here before the sprite and the captured pointer die.
    void TearDown() override { UIComponents::SetSpriteResolver(nullptr); }

    // The name given here is the one that error messages quote as the template, whatever "name"
    // the JSON holds.
    std::shared_ptr<GameObject> Build(const std::string& pJson) { return ObjectTemplate::Parse("ShopWindow", pJson)->Instantiate(); }
};

TEST_F(UiTemplateTest, AWindowTemplateCarriesItsComponentsAndRectangles) {
    auto window = Build(R"({
        "name": "ShopWindow", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        "components": [ { "type": "Canvas", "overrideSorting": true, "sortingOrder": 410 },
                        { "type": "CanvasGroup", "alpha": 0.5 } ],
        "children": [
          { "name": "Buy", "rect": { "sizeDelta": [240, 96], "anchoredPosition": [0, -300] },
            "components": [ { "type": "Image", "sprite": "UISprite/common:btn", "color": "#FF000080" },
                            { "type": "Button" } ],
            "children": [ { "name": "Label", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                            "components": [ { "type": "Text", "text": "Buy", "fontSize": 40, "fontStyle": "Bold",
                                              "alignment": "MiddleCenter", "raycastTarget": false } ] } ] },
          { "name": "Sound", "components": [ { "type": "Image" },
                                             { "type": "Toggle", "isOn": false, "graphic": "Check" } ],
            "children": [ { "name": "Check", "components": [ { "type": "Image" } ] } ] }
        ] })");
    // Stops the test before window is used, and prints the first logged error, if there is one, as
    // the likely cause.
    ASSERT_NE(window, nullptr) << (host.errors.empty() ? "" : host.errors.front());
    auto* canvas = window->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 410);
    EXPECT_FLOAT_EQ(window->GetComponent<CanvasGroup>()->alpha, 0.5f);

    Transform* buy = window->transform()->Find("Buy");
    ASSERT_NE(buy, nullptr);
    // Find returns a plain Transform, so the cast also proves that the object was built as a UI
    // rectangle.
    auto* rect = dynamic_cast<RectTransform*>(buy);
    ASSERT_NE(rect, nullptr);
    LorqTest::ExpectNear(rect->sizeDelta(), {240, 96});
    LorqTest::ExpectNear(rect->anchoredPosition(), {0, -300});
    auto* image = buy->gameObject()->GetComponent<Image>();
    EXPECT_EQ(image->sprite, button);
    // The last two hex digits are the alpha: 80 is 128, so 128 / 255, about 0.502. The first six
    // give pure red.
    LorqTest::ExpectNear(image->color, {1, 0, 0, 128 / 255.0f});
    EXPECT_NE(buy->gameObject()->GetComponent<Button>(), nullptr);
    auto* label = window->transform()->Find("Buy/Label")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(label->text, "Buy");
    EXPECT_EQ(label->fontStyle, FontStyle::Bold);
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_FALSE(label->raycastTarget);
    // Objects under a UI object are UI rectangles even without "rect".
    EXPECT_NE(dynamic_cast<RectTransform*>(window->transform()->Find("Sound/Check")), nullptr);

    host.Frame(); // the toggle finds its graphic when it starts
    auto* toggle = window->transform()->Find("Sound")->gameObject()->GetComponent<Toggle>();
    EXPECT_FALSE(toggle->isOn());
    // The template names the graphic only by the string "Check", so this shows that the name was
    // resolved to the child's image. The graphic is disabled because the toggle is off.
    ASSERT_NE(toggle->graphic(), nullptr);
    EXPECT_FALSE(toggle->graphic()->enabled());
    EXPECT_TRUE(host.errors.empty());
}

// Each case holds one mistake, and its expected text is searched for inside the message, so a case
// may list only the part that matters. The first case spells out the full prefix with template,
// component and object.
TEST_F(UiTemplateTest, BadFieldsGiveOneLineNamingTemplateObjectComponentAndField) {
    struct Case {
        const char* name;
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"unknown field", R"({"name":"W","components":[{"type":"Image","colour":"#FFFFFF"}]})",
         "object template \"ShopWindow\": component \"Image\" of \"W\": field \"colour\": unknown field"},
        {"wrong kind", R"({"name":"W","components":[{"type":"Text","fontSize":"big"}]})",
         "component \"Text\" of \"W\": field \"fontSize\": expected an integer"},
        {"bad colour", R"({"name":"W","components":[{"type":"Image","color":"red"}]})",
         "field \"color\": expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {"bad enumeration", R"({"name":"W","components":[{"type":"Text","alignment":"Middle"}]})",
         "field \"alignment\": unknown value \"Middle\""},
        {"bad rect", R"({"name":"W","rect":{"size":[1,2]}})", "root.rect.size: unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the errors of the previous case, so the count of one below belongs to this case
        // alone.
        host.ClearLog();
        std::shared_ptr<GameObject> built;
        // A mistake can surface as an exception or as a logged error with a null result. Both end
        // up in host.errors, so the same checks serve both, and built stays null when Build
        // throws.
        try {
            built = Build(c.json);
        } catch (const std::exception& e) {
            host.errors.push_back(e.what()); // parse errors are raised to the loader
        }
        EXPECT_EQ(built, nullptr);
        // An assertion rather than an expectation, because the next line reads element 0.
        ASSERT_EQ(host.errors.size(), 1u);
        EXPECT_NE(host.errors[0].find(c.error), std::string::npos) << host.errors[0];
    }
    // An unknown component type is already refused by Parse, without any attempt to instantiate
    // the template.
    EXPECT_THROW(ObjectTemplate::Parse("ShopWindow", R"({"components":[{"type":"Imagee"}]})"), std::exception);
}

TEST_F(UiTemplateTest, AMissingSpriteIsReportedAndTheObjectStillBuilt) {
    // The resolver returns null for this name. Unlike a bad field, that costs only the sprite: the
    // Image is still there, and one error names the template, the object and the sprite.
    auto window = Build(R"({"name":"W","rect":{},"components":[{"type":"Image","sprite":"UISprite/common:gone"}]})");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetComponent<Image>()->sprite, nullptr);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("object template \"ShopWindow\", object \"W\": sprite \"UISprite/common:gone\" not found"),
              std::string::npos)
        << host.errors[0];
}

} // namespace
