/*
 * Checks the conversions between colors and HTML hex text in both directions. Parsed colors in the
 * table are compared as 8-bit Color32 values, formatted ones as exact strings, and one check feeds
 * the parser's result back into the formatter. Text that is no color must come back as opaque
 * white instead of raising.
 */
#include <gtest/gtest.h>

#include "framework/util/ColorUtil.h"

using Eng::Color;
using Eng::Color32;
using Lorq::ColorUtil;

namespace {

TEST(ColorUtilTest, HtmlToRGBParsesHexFormsAndFallsBackToWhite) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    // The short forms double each digit: F008 becomes FF, 00, 00 and 88, and hex 88 is the
    // expected alpha of 136.
    const Case cases[] = {
        {"FF0000", {255, 0, 0, 255}},      {"00ff80", {0, 255, 128, 255}}, {"F00", {255, 0, 0, 255}},
        {"F008", {255, 0, 0, 136}},        {"11223344", {17, 34, 51, 68}}, {"not a color", {255, 255, 255, 255}},
        {"", {255, 255, 255, 255}},        {"FF00", {255, 255, 0, 0}},    // #RGBA
        {"FF000", {255, 255, 255, 255}},                                  // five digits is no form
        {"GG0000", {255, 255, 255, 255}},  {"red", {255, 255, 255, 255}}, // "#red" is no HTML color
        {"#FF0000", {255, 255, 255, 255}},                                // the '#' is added, not expected
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Color32(ColorUtil::HtmlToRGB(c.text)), c.expected);
    }
    EXPECT_EQ(ColorUtil::ParseHtmlString("teal"), Color(Color32(0, 128, 128, 255)));
}

TEST(ColorUtilTest, HtmlToRGBAAppliesAlphaOnlyWhenItParses) {
    const Color red = ColorUtil::HtmlToRGBA("FF0000", 0.5f);
    EXPECT_EQ(red, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(ColorUtil::HtmlToRGBA("FF000080", 0.25f).a, 0.25f);
    // A failed parse drops the given 0.5 as well, so the white keeps alpha 1.
    EXPECT_EQ(ColorUtil::HtmlToRGBA("nope", 0.5f), Color(1, 1, 1, 1));
}

TEST(ColorUtilTest, ColorToHtmlIsUpperCaseHex) {
    // 0.5 × 255 is 127.5, which has to round up to 128, hex 80. Alpha 0.2 is 51, hex 33.
    EXPECT_EQ(ColorUtil::ColorToHtmlRGB(Color(1, 0.5f, 0, 0.2f)), "FF8000");
    EXPECT_EQ(ColorUtil::ColorToHtmlRGBA(Color(1, 0.5f, 0, 0.2f)), "FF800033");
    EXPECT_EQ(ColorUtil::ColorToHtmlRGBA(Color32(0xAB, 0xCD, 0xEF, 0x01)), "ABCDEF01");
    // Round trip through the text.
    EXPECT_EQ(ColorUtil::ColorToHtmlRGBA(ColorUtil::HtmlToRGB("1A2B3C4D")), "1A2B3C4D");
    EXPECT_EQ(ColorUtil::ChangeAlpha(Color(0.1f, 0.2f, 0.3f, 0.4f), 1), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(ColorUtil::ChangeAlpha(Color::red(), 0).a, 0.0f);
}

} // namespace
