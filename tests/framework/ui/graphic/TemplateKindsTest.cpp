/*
 * Builds one object tree from a JSON template, copies the built tree, and checks that both hold
 * the component kinds and settings the text gave. A resolver set up first turns sprite names into
 * test sprites, so component fields can be compared with known pointers. The same checks then run
 * over the original and the copy, which shows whether a setting is lost in parsing or in copying.
 * A last template with a malformed curve checks the failure path: no object comes back and the
 * logged error names the field.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/UIComponents.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "framework/ui/UIComponentTypes.h"
#include "framework/ui/anim/UAddCoinAnim.h"
#include "framework/ui/anim/UCurveMoveAnim.h"
#include "framework/ui/anim/UDiamondFlyAnim.h"
#include "framework/ui/graphic/UImageLine.h"
#include "framework/ui/graphic/USliceBarImage.h"
#include "framework/ui/graphic/USpriteAnimationStep.h"
#include "framework/ui/graphic/USpriteRendererText.h"
#include "framework/ui/graphic/UTextSpacing.h"
#include "framework/ui/layout/UILayoutVertical.h"
#include "framework/ui/layout/UILayoutVerticalGrid.h"
#include "support/TestHost.h"

using namespace Lorq;

namespace {

// Templates name the graphics, animations and lists with their settings, and a copy of what they
// build (a window instantiated again, a list's item) keeps the kinds and the settings.
TEST(TemplateKinds, DrawnGraphicsAnimationsAndListsReadTheirFieldsAndSurviveCopies) {
    LorqTest::TestHost host;
    UIComponentTypes::Register();
    auto texture = std::make_shared<Eng::Texture2D>(40, 40);
    std::map<std::string, std::shared_ptr<Eng::Sprite>> sprites;
    // The sprites share one texture and one rectangle, so they differ by pointer alone. That is
    // enough, because the checks below compare shared pointers and not pictures.
    for (const char* name : {"bar", "d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9", "comma", "f0", "f1"})
        sprites[name] = Eng::Sprite::Create(texture, {0, 0, 40, 40}, {0.5f, 0.5f});
    // The lambda holds the local map by reference, so it may be called only while this test body
    // runs. An unknown name gives null; testing count() first keeps operator[] from adding an
    // empty entry for it.
    Eng::UIComponents::SetSpriteResolver([&](const std::string& pName) { return sprites.count(pName) ? sprites[pName] : nullptr; });
    auto built = Eng::ObjectTemplate::Parse("Reward", R"({ "name": "Reward", "rect": {},
        "children": [
          { "name": "Bar", "components": [ { "type": "USliceBarImage", "sprite": "bar", "imageType": "Sliced",
                                            "spriteBorder": [12, 0, 12, 0], "fillAmount": 0.4 } ] },
          { "name": "Title", "components": [ { "type": "UText", "text": "Well done" }, { "type": "UTextSpacing", "textSpacing": 6 } ] },
          { "name": "Combo", "components": [ { "type": "SpriteRenderer" },
              { "type": "USpriteRendererText", "sprites": ["d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9"],
                "comma": "comma", "gap": 0.04 } ] },
          { "name": "Hop", "components": [ { "type": "UCurveMoveAnim", "curve": [[0, 0], [0.5, 4, 0, -2], [1, 2]] } ] },
          { "name": "Coins", "components": [ { "type": "UAddCoinAnim", "waitTime": 0.1, "moveGap": 44 } ],
            "children": [ { "name": "Label", "components": [ { "type": "UText" } ] } ] },
          { "name": "Flash", "components": [ { "type": "UImage" },
              { "type": "USpriteAnimationStep", "sprites": ["f0", "f1"], "fps": 12, "isLoop": false } ] },
          { "name": "Burst", "components": [ { "type": "UDiamondFlyAnim", "radius": 5 } ] },
          { "name": "Trail", "components": [ { "type": "UImageLine", "color": "#FF0000" } ] },
          { "name": "Scroll", "components": [ { "type": "ScrollRect", "content": "List" } ], "children": [
            { "name": "List", "components": [ { "type": "UILayoutVertical", "cellHeight": 72, "spacing": 4, "padding": [1, 2, 24, 3] } ] },
            { "name": "Grid", "components": [ { "type": "UILayoutVerticalGrid", "cellWidth": 90, "spacing": [5, 6], "columnLimit": 4 } ] } ] }
        ] })")
                     ->Instantiate();
    // Instantiate() reports failure by returning null, so the last logged error is printed as the
    // reason. The empty() test is needed because back() on an empty vector is undefined.
    ASSERT_NE(built, nullptr) << (host.errors.empty() ? "" : host.errors.back());
    // The copy is made from the built object and not from the template, so a field that the parser
    // sets but the component's copying leaves out fails in the "copied" pass.
    auto copy = Eng::Instantiate(*built);
    UIComponentTypes::Register(); // the framework's sprite names again
    for (Eng::GameObject* go : {built.get(), copy.get()}) {
        SCOPED_TRACE(go == built.get() ? "built" : "copied");
        Eng::Transform* t = go->transform();
        auto* bar = t->Find("Bar")->gameObject()->GetComponent<USliceBarImage>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->type, Eng::Image::Type::Sliced);
        EXPECT_FLOAT_EQ(bar->fillAmount, 0.4f);
        // Sprite::Create was given no border above, so these numbers must come from the
        // component's spriteBorder entry.
        EXPECT_EQ(bar->sprite->border(), (Eng::Vector4{12, 0, 12, 0}));
        ASSERT_NE(t->Find("Title")->gameObject()->GetComponent<UTextSpacing>(), nullptr);
        EXPECT_FLOAT_EQ(t->Find("Title")->gameObject()->GetComponent<UTextSpacing>()->_textSpacing, 6);
        auto* combo = t->Find("Combo")->gameObject()->GetComponent<USpriteRendererText>();
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->mAllSprite.size(), 10u);
        EXPECT_EQ(combo->mAllSprite[7], sprites["d7"]);
        EXPECT_EQ(combo->mComma, sprites["comma"]);
        // The template names ten digits and a comma for this component and nothing else, so this
        // sprite stays null instead of taking a default.
        EXPECT_EQ(combo->mPoint, nullptr);
        EXPECT_FLOAT_EQ(combo->mGap, 0.04f);
        auto* hop = t->Find("Hop")->gameObject()->GetComponent<UCurveMoveAnim>();
        ASSERT_NE(hop, nullptr);
        ASSERT_EQ(hop->curve().length(), 3);
        // A curve key is written as a list whose first two numbers are time and value. The fourth
        // is the outgoing tangent, so [0.5, 4, 0, -2] gives -2 here, while the keys around it
        // leave their tangents out.
        EXPECT_FLOAT_EQ(hop->curve().keys()[1].outTangent, -2);
        // The keys hold the values 0, 4 and 2, so this is the middle key's value, the highest of
        // them, and not the value of the last key.
        EXPECT_FLOAT_EQ(hop->endValue(), 4);
        auto* coins = t->Find("Coins")->gameObject()->GetComponent<UAddCoinAnim>();
        ASSERT_NE(coins, nullptr);
        EXPECT_FLOAT_EQ(coins->waitTime, 0.1f);
        EXPECT_FLOAT_EQ(coins->moveGap, 44);
        auto* flash = t->Find("Flash")->gameObject()->GetComponent<USpriteAnimationStep>();
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(flash->fps(), 12);
        EXPECT_FALSE(flash->isLoop);
        ASSERT_EQ(flash->sprites().size(), 2u);
        ASSERT_NE(t->Find("Burst")->gameObject()->GetComponent<UDiamondFlyAnim>(), nullptr);
        EXPECT_FLOAT_EQ(t->Find("Burst")->gameObject()->GetComponent<UDiamondFlyAnim>()->radius, 5);
        ASSERT_NE(t->Find("Trail")->gameObject()->GetComponent<UImageLine>(), nullptr);
        auto* list = t->Find("Scroll/List")->gameObject()->GetComponent<UILayoutVertical>();
        ASSERT_NE(list, nullptr);
        // A full cell is the cell plus the gap after it: 72 + 4 = 76.
        EXPECT_FLOAT_EQ(list->fullCellHeight(), 76);
        // The template's padding [1, 2, 24, 3] has right in second place and top in third.
        // Distinct numbers make a swapped order show up.
        EXPECT_EQ(list->mPadding.top, 24);
        EXPECT_EQ(list->mPadding.right, 2);
        auto* grid = t->Find("Scroll/Grid")->gameObject()->GetComponent<UILayoutVerticalGrid>();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->columnLimit, 4);
        EXPECT_EQ(grid->spacing, (Eng::Vector2{5, 6}));
        // The grid's spacing is a pair, and its x part widens the cell: 90 + 5 = 95.
        EXPECT_FLOAT_EQ(grid->fullCellWidth(), 95);
    }
    // A wrong shape names the field.
    host.errors.clear();
    // The key [0] has a time but no value. The error list was emptied just before, so the entry
    // examined below can only come from this template.
    auto bad = Eng::ObjectTemplate::Parse("Bad", R"({ "name": "Bad", "components": [ { "type": "UCurveMoveAnim", "curve": [[0]] } ] })")
                   ->Instantiate();
    EXPECT_EQ(bad, nullptr);
    ASSERT_FALSE(host.errors.empty());
    EXPECT_NE(host.errors.back().find("curve"), std::string::npos);
}

} // namespace
