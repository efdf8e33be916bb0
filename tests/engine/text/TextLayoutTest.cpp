/*
 * Checks how rich text is split into styled runs and how a Text component measures, wraps, cuts
 * and fits its string. The parser tests need no scene and compare runs as plain strings. The
 * layout tests share a fixture with one label of 300 x 100, change its properties and query it
 * again directly, without running a frame. Sizes come from a real font, so those checks are mostly
 * ranges or ratios between two measurements.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/Text.h"
#include "support/EngineHost.h"
#include "support/UiTestScene.h"

namespace {

using namespace Eng;
using LorqTest::UiTestScene;

TEST(RichTextTest, TagsSplitRunsAndMalformedTagsStayText) {
    struct Case {
        const char* text;
        std::vector<std::string> runs;  // "text|size|#rrggbb or -"
    };
    // Flattens runs to strings so that a mismatch prints readably.
    auto show = [](const std::vector<RichText::Run>& pRuns) {
        std::vector<std::string> out;
        for (const auto& r : pRuns) {
            char color[16] = "-";
            if (r.hasColor) std::snprintf(color, sizeof color, "#%02x%02x%02x", r.color.r, r.color.g, r.color.b);
            out.push_back(r.text + "|" + std::to_string(r.size) + "|" + color);
        }
        return out;
    };
    // A nested tag changes its own property and inherits the rest: in the third case "5" gets size
    // 30 but keeps the outer colour, and " coins" is back at the base size 20 without colour.
    const Case cases[] = {
        {"plain", {"plain|20|-"}},
        {"Score <size=40>1200</size>!", {"Score |20|-", "1200|40|-", "!|20|-"}},
        {"<color=#FF8000>+<size=30>5</size></color> coins", {"+|20|#ff8000", "5|30|#ff8000", " coins|20|-"}},
        {"<size=abc>x</size>", {"<size=abc>x</size>|20|-"}},          // a bad value is text
        {"a</color>b", {"a</color>b|20|-"}},                          // nothing open to close
        {"<colour=#FFFFFF>x", {"<colour=#FFFFFF>x|20|-"}},             // unknown tag
        {"<color=#12345>x</color>", {"<color=#12345>x</color>|20|-"}},  // five hex digits
        {"1 < 2 > 0", {"1 < 2 > 0|20|-"}},
    };
    // Shared by all the calls, so Parse must replace the old runs, not add to them.
    std::vector<RichText::Run> runs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RichText::Parse(c.text, 20, FontStyle::Normal, true, runs);
        EXPECT_EQ(show(runs), c.runs);
    }
    // With rich text switched off, even a well-formed tag is ordinary text.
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
    EXPECT_GT(text->preferredWidth(), longer);  // DejaVu Sans Bold is wider
    // score was measured in the normal style, so the style goes back before the comparisons below.
    text->fontStyle = FontStyle::Normal;

    // Tags take no room; a bigger size does.
    text->text = "<color=#FF0000>Score</color>";
    EXPECT_FLOAT_EQ(text->preferredWidth(), score);
    text->text = "<size=60>Score</size>";
    // Size 60 is twice the label's 30; the factor 1.8 leaves room for widths that do not scale
    // exactly.
    EXPECT_GT(text->preferredWidth(), score * 1.8f);

    // Wrapping at the rectangle's width adds lines to the preferred height.
    text->text = "one";
    const float oneLine = text->preferredHeight();
    EXPECT_GE(oneLine, 30);
    text->text = "one two three four five six seven eight nine ten";
    EXPECT_GE(text->preferredHeight(), oneLine * 3);
    // Overflow turns wrapping off, so the ten words make one line; an explicit newline still
    // breaks, as the last check shows.
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_FLOAT_EQ(text->preferredHeight(), oneLine);
    text->text = "one\ntwo";
    EXPECT_FLOAT_EQ(text->preferredHeight(), oneLine * 2);
}

TEST_F(TextTest, WrapsTruncatesAndBestFitsInsideItsRectangle) {
    text->fontSize = 30;
    text->text = "one two three four five six seven eight nine ten";
    EXPECT_EQ(text->lineCount(), 2);  // 100 high: two lines of 30-pixel text fit, the rest is cut
    text->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_GE(text->lineCount(), 3);

    // Best fit needs the height limit back: with Overflow there is nothing to shrink for.
    text->verticalOverflow = VerticalWrapMode::Truncate;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 8;
    text->resizeTextMaxSize = 60;
    const int fitted = text->cachedFontSize();
    // At size 30 the text needs at least three lines and two fit, so the result must be smaller.
    EXPECT_GE(fitted, 8);
    EXPECT_LT(fitted, 30);
    // A separate generator proves the size is the largest that fits: at fitted the height stays
    // within 100, one size up it does not. Best fit is off here so that the given size is the one
    // measured.
    TextGenerator generator;
    auto settings = text->GetGenerationSettings({300, 100});
    settings.fontSize = fitted;
    settings.resizeTextForBestFit = false;
    EXPECT_LE(generator.GetPreferredHeight(text->text, settings), 100);
    settings.fontSize = fitted + 1;
    EXPECT_GT(generator.GetPreferredHeight(text->text, settings), 100);

    text->text = "OK";  // short text grows to the largest size that fits the height
    EXPECT_GE(text->cachedFontSize(), 50);
}

} // namespace
