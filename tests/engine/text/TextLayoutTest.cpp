#include <gtest/gtest.h>

#include "engine/text/RichText.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Text.h"
#include "support/EngineHost.h"
#include "support/UiTestScene.h"

namespace {

using namespace Eng;
using LorqTest::UiTestScene;

TEST(RichTextTest, TagsSplitRunsAndMalformedTagsStayText) {
    struct Case {
        const char* text;
        std::vector<std::string> runs; // "text|size|#rrggbb or -"
    };
    auto show = [](const std::vector<RichText::Run>& pRuns) {
        std::vector<std::string> out;
        for (const auto& r : pRuns) {
            char color[16] = "-";
            if (r.hasColor) std::snprintf(color, sizeof color, "#%02x%02x%02x", r.color.r, r.color.g, r.color.b);
            out.push_back(r.text + "|" + std::to_string(r.size) + "|" + color);
        }
        return out;
    };
    const Case cases[] = {
        {"plain", {"plain|20|-"}},
        {"Score <size=40>1200</size>!", {"Score |20|-", "1200|40|-", "!|20|-"}},
        {"<color=#FF8000>+<size=30>5</size></color> coins", {"+|20|#ff8000", "5|30|#ff8000", " coins|20|-"}},
        {"<size=abc>x</size>", {"<size=abc>x</size>|20|-"}},           // a bad value is text
        {"a</color>b", {"a</color>b|20|-"}},                           // nothing open to close
        {"<colour=#FFFFFF>x", {"<colour=#FFFFFF>x|20|-"}},             // unknown tag
        {"<color=#12345>x</color>", {"<color=#12345>x</color>|20|-"}}, // five hex digits
        {"1 < 2 > 0", {"1 < 2 > 0|20|-"}},
    };
    std::vector<RichText::Run> runs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RichText::Parse(c.text, 20, FontStyle::Normal, true, runs);
        EXPECT_EQ(show(runs), c.runs);
    }
    RichText::Parse("<size=40>x</size>", 20, FontStyle::Normal, false, runs);
    EXPECT_EQ(show(runs), std::vector<std::string>{"<size=40>x</size>|20|-"});
    EXPECT_EQ(RichText::Strip("<b>Best</b> <color=#FFFFFF>9</color>"), "Best 9");
}

// Members are initialised in declaration order: the label is placed under ui.root, so ui must stay
// above text.
class TextTest : public ::testing::Test {
protected:
    LorqTest::EngineHost host;
    UiTestScene ui;
    Text* text = UiTestScene::Place("Label", ui.root, 0, 0, 300, 100)->gameObject()->AddComponent<Text>().get();
};

TEST_F(TextTest, PreferredSizeComesFromTheRealFont) {
    text->fontSize = 30;
    text->text = "Score";
    const float score = text->preferredWidth();
    text->text = "Score 12345";
    const float longer = text->preferredWidth();
    EXPECT_GT(score, 60);
    EXPECT_GT(longer, score + 60);
    text->fontStyle = FontStyle::Bold;
    EXPECT_GT(text->preferredWidth(), longer); // DejaVu Sans Bold is wider
    text->fontStyle = FontStyle::Normal;

    // Tags take no room; a bigger size does.
    text->text = "<color=#FF0000>Score</color>";
    EXPECT_FLOAT_EQ(text->preferredWidth(), score);
    text->text = "<size=60>Score</size>";
    EXPECT_GT(text->preferredWidth(), score * 1.8f);

    // Wrapping at the rectangle's width adds lines to the preferred height.
    text->text = "one";
    const float oneLine = text->preferredHeight();
    EXPECT_GE(oneLine, 30);
    text->text = "one two three four five six seven eight nine ten";
    EXPECT_GE(text->preferredHeight(), oneLine * 3);
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_FLOAT_EQ(text->preferredHeight(), oneLine);
    text->text = "one\ntwo";
    EXPECT_FLOAT_EQ(text->preferredHeight(), oneLine * 2);
}

TEST_F(TextTest, WrapsTruncatesAndBestFitsInsideItsRectangle) {
    text->fontSize = 30;
    text->text = "one two three four five six seven eight nine ten";
    EXPECT_EQ(text->lineCount(), 2); // 100 high: two lines of 30-pixel text fit, the rest is cut
    text->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_GE(text->lineCount(), 3);

    text->verticalOverflow = VerticalWrapMode::Truncate;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 8;
    text->resizeTextMaxSize = 60;
    const int fitted = text->cachedFontSize();
    EXPECT_GE(fitted, 8);
    EXPECT_LT(fitted, 30);
    TextGenerator generator;
    auto settings = text->GetGenerationSettings({300, 100});
    settings.fontSize = fitted;
    settings.resizeTextForBestFit = false;
    EXPECT_LE(generator.GetPreferredHeight(text->text, settings), 100);
    settings.fontSize = fitted + 1;
    EXPECT_GT(generator.GetPreferredHeight(text->text, settings), 100);

    text->text = "OK"; // short text grows to the largest size that fits the height
    EXPECT_GE(text->cachedFontSize(), 50);
}

// Asks its text for one quad per character, as the framework's spacing effect does.
class CharacterQuads : public BaseMeshEffect {
public:
    void ModifyMesh(VertexHelper&) override {}
    bool wantsCharacterQuads() const override { return true; }
};

// 60 "W" at size 96 are far wider than the 4096 pixels a text holds: whatever the alignment,
// each character keeps one cell and every cell lies inside the pixels, so the quads sample
// only what was drawn.
TEST_F(TextTest, CharacterCellsOfALineWiderThanThePixelsStayInsideThem) {
    text->gameObject()->AddComponent<CharacterQuads>();
    text->text = std::string(60, 'W');
    text->fontSize = 96;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    ASSERT_GT(text->preferredWidth(), TextGenerator::kMaxPixels) << "the case needs a line past the cap";
    for (const TextAnchor alignment : {TextAnchor::MiddleLeft, TextAnchor::MiddleCenter, TextAnchor::MiddleRight}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        text->alignment = alignment;
        VertexHelper vh;
        text->FillMesh(vh);
        ASSERT_EQ(vh.currentVertCount(), 60 * 4) << "one quad per character";
        int drawn = 0;
        for (const UIVertex& v : vh.vertices()) {
            EXPECT_GE(v.uv.x, 0);
            EXPECT_LE(v.uv.x, 1);
            EXPECT_GE(v.uv.y, 0);
            EXPECT_LE(v.uv.y, 1);
        }
        for (int q = 0; q < 60; ++q) drawn += vh.vertices()[4 * q + 2].position.x > vh.vertices()[4 * q].position.x;
        // The pixels hold some 40 of the 60 characters (one cut at each side it runs past).
        EXPECT_GT(drawn, 30);
        EXPECT_LT(drawn, 60);
        // The visible cells run left to right without gaps, across the whole texture.
        float left = vh.vertices()[0].position.x, right = left;
        for (int q = 0; q < 60; ++q) {
            const float x0 = vh.vertices()[4 * q].position.x, x1 = vh.vertices()[4 * q + 2].position.x;
            if (x1 <= x0) continue;
            if (right > left) EXPECT_FLOAT_EQ(x0, right) << "character " << q;
            else left = x0;
            right = x1;
        }
        EXPECT_FLOAT_EQ(right - left, static_cast<float>(TextGenerator::kMaxPixels));
        const bool leftCut = alignment != TextAnchor::MiddleLeft, rightCut = alignment != TextAnchor::MiddleRight;
        EXPECT_EQ(vh.vertices()[2].position.x <= vh.vertices()[0].position.x, leftCut) << "the first character";
        EXPECT_EQ(vh.vertices()[4 * 59 + 2].position.x <= vh.vertices()[4 * 59].position.x, rightCut) << "the last character";
    }
}

} // namespace
