/*
 * Draws an autoplay report as a page of six histogram cards, in SVG or PNG. Compose lays the page
 * out once as a list of boxes, lines and texts, calling DrawPanel for each card; Svg writes every
 * item as an element, while Png paints the items on a Canvas and encodes its pixels. Both go
 * through the list in order, so a later item lies over an earlier one and the order of calls in
 * the layout code matters. Write picks the format by the file's ending.
 */
#include "ReportPlot.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <fmt/format.h>

#include "engine/base/AtomicFile.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Font.h"

namespace Fruit {

namespace {

// Colours given with three numbers are opaque; a fourth sets the alpha.
struct Rgba {
    std::uint8_t r, g, b, a = 255;
};

// The game's warm palette: a cream page, white cards, one hue per measure.
constexpr Rgba kPage{255, 246, 232};
constexpr Rgba kCard{255, 255, 255};
// Faint on purpose of stacking: DrawPanel lays three of these over one another, and the overlap
// darkens towards the card.
constexpr Rgba kShadow{120, 80, 40, 22};
constexpr Rgba kInk{62, 44, 34};
constexpr Rgba kSoftInk{128, 108, 96};
constexpr Rgba kGrid{236, 226, 214};
constexpr Rgba kAxis{170, 150, 136};
constexpr Rgba kMean{200, 40, 60};
constexpr Rgba kMedian{40, 90, 170};

enum class Anchor { Start, Middle, End };

// What the picture is made of, in pixels from the top left; both back ends draw the same list.
struct Item {
    // One struct serves all three kinds, and fields a kind does not use keep their defaults. The
    // kind decides how w and h are read: a box's size, or a line's offset to its end, which may be
    // negative.
    enum class Kind { Box, Line, Text } kind;
    float x = 0, y = 0, w = 0, h = 0; // a box; a line from (x, y) to (x + w, y + h)
    Rgba color{};
    float radius = 0;    // a box's corners
    float width = 1;     // a line's
    bool dashed = false; // a line's
    std::string text;    // y is its baseline
    int size = 16;
    bool bold = false;
    Anchor anchor = Anchor::Start;
};

class Picture {
public:
    void Box(float pX, float pY, float pW, float pH, Rgba pColor, float pRadius = 0) {
        items.push_back({.kind = Item::Kind::Box, .x = pX, .y = pY, .w = pW, .h = pH, .color = pColor, .radius = pRadius});
    }
    // Takes both end points but stores the second as an offset from the first; the back ends add
    // it back.
    void Line(float pX0, float pY0, float pX1, float pY1, Rgba pColor, float pWidth = 1, bool pDashed = false) {
        items.push_back({.kind = Item::Kind::Line,
                         .x = pX0,
                         .y = pY0,
                         .w = pX1 - pX0,
                         .h = pY1 - pY0,
                         .color = pColor,
                         .width = pWidth,
                         .dashed = pDashed});
    }
    void Text(float pX, float pY, std::string pText, int pSize, Rgba pColor, Anchor pAnchor = Anchor::Start, bool pBold = false) {
        items.push_back({.kind = Item::Kind::Text,
                         .x = pX,
                         .y = pY,
                         .color = pColor,
                         .text = std::move(pText),
                         .size = pSize,
                         .bold = pBold,
                         .anchor = pAnchor});
    }
    std::vector<Item> items;
};

// 1, 2 or 5 times a power of ten, at least pRaw.
double NiceStep(double pRaw) {
    // All values being equal gives a spread of 0, whose logarithm is not finite; a step of 1 keeps
    // the later divisions sound.
    if (pRaw <= 0) return 1;
    // For 37 the power is 10, and 10 and 20 are too small, so the step is 50. For 70 even 50 is
    // too small and the 10 in the list gives 100. The small tolerance keeps a rounding error just
    // above 20 from jumping to 50.
    const double power = std::pow(10.0, std::floor(std::log10(pRaw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= pRaw - 1e-9) return m * power;
    return 10 * power;
}

std::string Number(double pValue, int pDecimals) {
    if (pDecimals == 0) return fmt::format("{}", static_cast<long long>(std::llround(pValue)));
    return fmt::format("{:.{}f}", pValue, pDecimals);
}

// A mean or median: whole numbers as such, else with one decimal.
std::string Statistic(double pValue) {
    // Rounded to tenths before the test for a whole number, so 11.96 prints as "12" and not
    // "12.0", while 11.94 prints as "11.9".
    const double tenths = std::round(pValue * 10) / 10;
    return Number(tenths, tenths == std::round(tenths) ? 0 : 1);
}

// One row of the table in Compose. The function picks the number to plot out of a round, so
// DrawPanel needs no knowledge of the single measures.
struct Measure {
    const char* title;
    const char* unit; // what the x axis counts
    Rgba color;
    std::function<double(const RoundRecord&)> value;
    bool discrete;  // one bar per whole value
    int lowest = 0; // the first bar of a discrete measure
    // Decimals on the axis labels when the step is below 1. With 0 here DrawPanel also keeps the
    // step at 1 or more.
    int decimals = 0;
};

// Takes its own copy because it sorts. An even count averages the middle two: 1, 3, 4 and 10 give
// 3.5. No values give 0.
double Median(std::vector<double> pValues) {
    if (pValues.empty()) return 0;
    std::sort(pValues.begin(), pValues.end());
    const std::size_t n = pValues.size();
    return n % 2 ? pValues[n / 2] : (pValues[n / 2 - 1] + pValues[n / 2]) / 2;
}

// One card: the title, the mean and median, the histogram with its axes and the two marks.
void DrawPanel(Picture& pPic, const Measure& pMeasure, const std::vector<RoundRecord>& pRounds, float pX, float pY, float pW, float pH) {
    // From the widest box to the narrowest, each one pixel smaller on every side and all shifted
    // down, so below the card the shadow fades out in steps. They must come before the card, which
    // covers their middle.
    for (int i = 3; i >= 1; --i) pPic.Box(pX - i + 2, pY - i + 5, pW + 2 * i - 4, pH + 2 * i - 4, kShadow, 18 + i);
    pPic.Box(pX, pY, pW, pH, kCard, 16);
    pPic.Box(pX + 22, pY + 24, 8, 22, pMeasure.color, 3);
    pPic.Text(pX + 40, pY + 43, pMeasure.title, 24, kInk, Anchor::Start, true);

    std::vector<double> values;
    for (const RoundRecord& r : pRounds) values.push_back(pMeasure.value(r));
    double mean = 0;
    for (double v : values) mean += v;
    // A report without rounds still gets its card: mean, median, lowest and highest are all 0, and
    // one empty bin is drawn.
    mean = values.empty() ? 0 : mean / static_cast<double>(values.size());
    const double median = Median(values);
    const double lo = values.empty() ? 0 : *std::min_element(values.begin(), values.end());
    const double hi = values.empty() ? 0 : *std::max_element(values.begin(), values.end());

    // Bins: one per whole value for small counts, else 1-2-5 steps for about a dozen bars.
    double start, step;
    int bins;
    // A whole-number measure spread wide (ads over dozens of values) is binned like any other,
    // so its bars stay wide enough to carry their counts.
    const bool perValue = pMeasure.discrete && hi - std::min<double>(pMeasure.lowest, lo) <= 16;
    // Starting half a unit early puts each whole value in the middle of its bar. Kinds from 3 to 7
    // with a lowest of 1 start at 0.5 and get 7 bars, and a 3 falls in the third: floor(3 - 0.5)
    // is index 2. A spread of 16 gives the most bars, 17.
    if (perValue) {
        start = std::min<double>(pMeasure.lowest, lo) - 0.5;
        step = 1;
        bins = static_cast<int>(std::max(hi, start + 1) - start + 0.5);
    } else {
        // Scores from 130 to 1570 spread over 1440, a twelfth is 120, and the step becomes 200.
        step = NiceStep((hi - lo) / 12);
        // Whole-number labels would repeat along the axis if the step were a fraction.
        if (pMeasure.decimals == 0) step = std::max(step, 1.0);
        // Starting on a multiple of the step makes every bin edge a round number; 130 with a step
        // of 200 starts at 0.
        start = std::floor(lo / step) * step;
        // The extra bin holds the highest value: 1570 / 200 is 7 whole steps, so 8 bins. A highest
        // value right on an edge, such as 1600, opens a ninth.
        bins = std::max(1, static_cast<int>(std::floor((hi - start) / step)) + 1);
    }
    std::vector<int> counts(static_cast<std::size_t>(bins), 0);
    // The clamp keeps a rounding error at either end from indexing outside the counts.
    for (double v : values) counts[static_cast<std::size_t>(std::clamp(static_cast<int>(std::floor((v - start) / step)), 0, bins - 1))]++;
    // At least 1, so that countTop, which heights are divided by, is above 0 even without rounds.
    const int most = std::max(1, *std::max_element(counts.begin(), counts.end()));

    // The plot area inside the card: the left margin holds the count labels, the top one the title
    // and figures, the bottom one the axis labels and the unit.
    const float left = pX + 64, right = pX + pW - 34, top = pY + 112, bottom = pY + pH - 58;
    // The figures in the colours of their marks, in columns wide enough for five-digit values.
    pPic.Text(pX + 40, pY + 72, fmt::format("{} rounds", values.size()), 17, kSoftInk);
    pPic.Text(pX + 150, pY + 72, "mean " + Statistic(mean), 17, kMean, Anchor::Start, true);
    pPic.Text(pX + 290, pY + 72, "median " + Statistic(median), 17, kMedian, Anchor::Start, true);
    // The count axis: gridlines at 1-2-5 steps, room above the tallest bar for its count.
    const double countStep = std::max(1.0, NiceStep(most / 4.0)); // whole rounds only
    // A tallest bar of 40 has a count step of 10; 44.8 rounds up to a top of 50, which leaves the
    // space its number needs.
    const double countTop = std::ceil(most * 1.12 / countStep) * countStep;
    for (double c = 0; c <= countTop + 1e-9; c += countStep) {
        const float y = bottom - static_cast<float>(c / countTop) * (bottom - top);
        pPic.Line(left, y, right, y, c == 0 ? kAxis : kGrid, c == 0 ? 2.0f : 1.0f);
        // A text's y is its baseline, so it is lowered a little to centre the figure on its
        // gridline.
        pPic.Text(left - 10, y + 6, Number(c, 0), 15, kSoftInk, Anchor::End);
    }
    pPic.Text(pX + 22, top - 16, "rounds", 14, kSoftInk);

    const float binW = (right - left) / static_cast<float>(bins);
    // A bin 50 pixels wide gets the full gap of 6, one of 20 only 3.6, so narrow bars are not
    // eaten up by their gaps.
    const float gap = std::min(6.0f, binW * 0.18f);
    for (int i = 0; i < bins; ++i) {
        const int count = counts[static_cast<std::size_t>(i)];
        const float x = left + binW * static_cast<float>(i);
        const float h = static_cast<float>(count / countTop) * (bottom - top);
        if (count > 0) {
            pPic.Box(x + gap / 2, bottom - h, binW - gap, h, pMeasure.color, std::min(5.0f, (binW - gap) / 3));
            // Below 22 pixels the numbers of neighbouring bars would run into each other, so they
            // are left out.
            if (binW >= 22) pPic.Text(x + binW / 2, bottom - h - 6, std::to_string(count), 14, kInk, Anchor::Middle);
        }
    }
    // The value axis: each whole value under its bar, or bin edges spaced to stay readable.
    const int every = std::max(1, static_cast<int>(std::ceil(56.0f / binW)));
    if (perValue) {
        for (int i = 0; i < bins; i += every)
            pPic.Text(left + binW * (static_cast<float>(i) + 0.5f), bottom + 22, Number(start + 0.5 + i, 0), 15, kSoftInk, Anchor::Middle);
    } else {
        // Runs to bins inclusive, because n bins have n + 1 edges.
        for (int i = 0; i <= bins; i += every) {
            const float x = left + binW * static_cast<float>(i);
            pPic.Line(x, bottom, x, bottom + 5, kAxis);
            pPic.Text(x, bottom + 22, Number(start + step * i, step < 1 ? pMeasure.decimals : 0), 15, kSoftInk, Anchor::Middle);
        }
    }
    pPic.Text((left + right) / 2, bottom + 46, pMeasure.unit, 15, kSoftInk, Anchor::Middle);

    // The marks, where the values fall on the axis.
    auto at = [&](double pValue) { return left + static_cast<float>((pValue - start) / (step * bins)) * (right - left); };
    // Uses the same start and step as the bins, so a mark lands over the bar its value would fall
    // in. With a start of 0 and 8 steps of 200, a mean of 800 is halfway across.
    const float meanX = at(mean), medianX = at(median);
    // Each on a light halo, so it reads over a bar of any colour.
    for (const float x : {medianX, meanX}) pPic.Line(x, top - 4, x, bottom, {255, 255, 255, 200}, 5);
    // Both halos are already down, so neither can hide the other's mark. The mean comes last and
    // lies on top where the two meet.
    pPic.Line(medianX, top - 4, medianX, bottom, kMedian, 2, true);
    pPic.Line(meanX, top - 4, meanX, bottom, kMean, 2);
}

// Everything is placed from kWidth and kHeight. The page's background must stay the first item, or
// it would cover what was drawn before it.
Picture Compose(const AutoplayReport& pReport) {
    Picture pic;
    const float w = ReportPlot::kWidth, h = ReportPlot::kHeight;
    pic.Box(0, 0, w, h, kPage);
    pic.Text(40, 58, "Balance lab", 36, kInk, Anchor::Start, true);
    pic.Text(40, 90,
             fmt::format("{} autoplayed rounds, seed {}   ·   mean score {}   ·   best score {}", pReport.rounds.size(), pReport.seed,
                         Number(pReport.MeanScore(), 1), pReport.BestScore()),
             19, kSoftInk);
    // The legend of the marks.
    pic.Line(w - 330, 52, w - 300, 52, kMean, 3);
    pic.Text(w - 292, 58, "mean", 17, kInk);
    pic.Line(w - 210, 52, w - 180, 52, kMedian, 3, true);
    pic.Text(w - 172, 58, "median", 17, kInk);

    // The order here is the order of the cards, left to right and then down. Each row gives title,
    // unit, colour, value, discrete and, where they differ from 0, lowest and decimals.
    const std::vector<Measure> measures = {
        {"Score", "points", {240, 128, 48}, [](const RoundRecord& r) { return r.score; }, false},
        {"Round length in drops", "drops", {236, 176, 40}, [](const RoundRecord& r) { return r.drops; }, false},
        {"Round length in game time", "game seconds", {120, 178, 72}, [](const RoundRecord& r) { return r.gameSeconds; }, false, 0, 1},
        {"Largest kind reached",
         "kind (1 smallest, 11 largest)",
         {214, 84, 120},
         [](const RoundRecord& r) { return r.largestKind; },
         true,
         1},
        {"Bombs per round", "bombs used", {112, 96, 200}, [](const RoundRecord& r) { return r.bombs; }, true, 0},
        {"Ads per round", "ads shown", {56, 150, 190}, [](const RoundRecord& r) { return r.ads; }, true, 0},
    };
    const float margin = 40, gap = 28, top = 120;
    // The height is split for two rows of three, so a seventh measure would land below the page
    // unless this changes too.
    const float cardW = (w - 2 * margin - 2 * gap) / 3, cardH = (h - top - margin - gap) / 2;
    for (std::size_t i = 0; i < measures.size(); ++i) {
        // Index 4 gives column 1 and row 1: the middle card of the lower row.
        const float x = margin + static_cast<float>(i % 3) * (cardW + gap);
        const float y = top + static_cast<float>(i / 3) * (cardH + gap);
        DrawPanel(pic, measures[i], pReport.rounds, x, y, cardW, cardH);
    }
    return pic;
}

// Goes through the source text once, so the ampersands it adds are not escaped again.
std::string Escape(const std::string& pText) {
    std::string out;
    for (char c : pText) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// Returns whole attributes, not just a colour, and only for fills; lines write their own stroke
// attributes. kShadow becomes #785028 with an opacity of 0.086, and an opaque colour gets no
// opacity at all.
std::string SvgColor(Rgba pColor) {
    std::string out = fmt::format("fill=\"#{:02x}{:02x}{:02x}\"", pColor.r, pColor.g, pColor.b);
    if (pColor.a != 255) out += fmt::format(" fill-opacity=\"{:.3f}\"", pColor.a / 255.0);
    return out;
}

// An RGBA canvas with the few shapes the picture needs, each edge softened over one pixel.
class Canvas {
public:
    // Starts as opaque white. Blend writes only red, green and blue, so the alpha stays 255
    // throughout.
    Canvas(int pWidth, int pHeight) : mWidth(pWidth), mHeight(pHeight), mPixels(static_cast<std::size_t>(pWidth) * pHeight * 4, 255) {}

    void Blend(int pX, int pY, Rgba pColor, float pCoverage) {
        // Pixels off the canvas are ignored, so callers such as Text need not clip.
        if (pX < 0 || pY < 0 || pX >= mWidth || pY >= mHeight || pCoverage <= 0) return;
        // Coverage and the colour's own alpha multiply. At full coverage kShadow, with alpha 22,
        // turns a white pixel's red from 255 to 243: a move of 8.6% towards 120.
        const float a = std::min(1.0f, pCoverage) * pColor.a / 255.0f;
        std::uint8_t* p = &mPixels[(static_cast<std::size_t>(pY) * mWidth + pX) * 4];
        p[0] = static_cast<std::uint8_t>(std::lround(p[0] + (pColor.r - p[0]) * a));
        p[1] = static_cast<std::uint8_t>(std::lround(p[1] + (pColor.g - p[1]) * a));
        p[2] = static_cast<std::uint8_t>(std::lround(p[2] + (pColor.b - p[2]) * a));
    }

    // A box with rounded corners: each pixel covered by its distance to the rounded outline.
    void Box(float pX, float pY, float pW, float pH, Rgba pColor, float pRadius) {
        // No more than half the shorter side, so a bar 4 pixels high asked for a radius of 5 gets
        // 2 and its corners do not overlap.
        const float r = std::min({pRadius, pW / 2, pH / 2});
        // Rounded outwards, so pixels the box only partly touches are visited as well.
        const int x0 = static_cast<int>(std::floor(pX)), x1 = static_cast<int>(std::ceil(pX + pW));
        const int y0 = static_cast<int>(std::floor(pY)), y1 = static_cast<int>(std::ceil(pY + pH));
        for (int y = std::max(y0, 0); y < std::min(y1, mHeight); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, mWidth); ++x) {
                // Distances are measured from the pixel's centre: pixel 10 stands for 10.5.
                const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                // Distance outside the box shrunk by r, minus r: negative inside.
                const float dx = std::max({pX + r - cx, cx - (pX + pW - r), 0.0f});
                const float dy = std::max({pY + r - cy, cy - (pY + pH - r), 0.0f});
                const float inside = r - std::sqrt(dx * dx + dy * dy);
                const float edge = std::min({cx - pX, pX + pW - cx, cy - pY, pY + pH - cy});
                Blend(x, y, pColor, std::clamp(std::min(inside, edge) + 0.5f, 0.0f, 1.0f));
            }
    }

    // Lines are upright or level here; a dashed one is 6 on, 5 off.
    void Line(const Item& pLine) {
        // The longer extent decides the direction; the shorter one is then ignored, so a slanted
        // line would come out level or upright.
        const bool level = std::abs(pLine.h) < std::abs(pLine.w);
        const float length = level ? std::abs(pLine.w) : std::abs(pLine.h);
        // The smaller end, so a line given from right to left or from bottom to top is drawn
        // alike.
        const float x = std::min(pLine.x, pLine.x + pLine.w), y = std::min(pLine.y, pLine.y + pLine.h);
        // A solid line advances by its whole length and so is one piece; a line of length 0 draws
        // nothing. Dashes start every 11 pixels, matching the "6 5" pattern in Svg.
        for (float along = 0; along < length; along += pLine.dashed ? 11.0f : length) {
            // The last dash is cut at the line's end: with a length of 48, the one starting at 44
            // is 4 long.
            const float piece = pLine.dashed ? std::min(6.0f, length - along) : length;
            if (level) Box(x + along, y - pLine.width / 2, piece, pLine.width, pLine.color, 0);
            else Box(x - pLine.width / 2, y + along, pLine.width, piece, pLine.color, 0);
        }
    }

    // False, with pError set, stops the whole PNG: when there is no font face or the surface
    // cannot be converted.
    bool Text(const Item& pText, std::string& pError) {
        Eng::Font& font = *Eng::Font::Default();
        const Eng::FontStyle style = pText.bold ? Eng::FontStyle::Bold : Eng::FontStyle::Normal;
        TTF_Font* face = font.Face(pText.size, style);
        if (!face) {
            pError = "no font to draw the labels with (DejaVu Sans; $LORQ_FONT_DIR names another folder)";
            return false;
        }
        // Rendered in white because only the alpha of the result is used; the item's colour comes
        // in through Blend.
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, pText.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) return true; // nothing to draw (an empty label)
        // Converted to a known layout so that the alpha is the top byte of each 32-bit pixel,
        // which the loop below relies on.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(glyphs);
        if (!argb) {
            pError = SDL_GetError();
            return false;
        }
        const int width = argb->w;
        // Text 40 pixels wide at x 100 begins at 100, 80 or 60 for Start, Middle or End.
        const float shift = pText.anchor == Anchor::Middle ? width / 2.0f : pText.anchor == Anchor::End ? static_cast<float>(width) : 0;
        const int left = static_cast<int>(std::lround(pText.x - shift));
        // The item's y is the baseline, while the surface begins at the top of the line, one
        // ascent higher.
        const int top = static_cast<int>(std::lround(pText.y)) - font.Ascent(pText.size, style);
        for (int y = 0; y < argb->h; ++y) {
            // Rows are stepped by the pitch in bytes, since SDL may pad them beyond the width.
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < width; ++x) Blend(left + x, top + y, pText.color, static_cast<float>(row[x] >> 24) / 255.0f);
        }
        SDL_FreeSurface(argb);
        return true;
    }

    const std::vector<std::uint8_t>& pixels() const { return mPixels; }

private:
    int mWidth, mHeight;
    std::vector<std::uint8_t> mPixels;
};

// Only pText is lowered, so pEnd must be given in lower case: "Plot.PNG" ends with ".png". The
// size check comes first because the backward comparison is bounded by pEnd alone.
bool EndsWith(const std::string& pText, const std::string& pEnd) {
    if (pText.size() < pEnd.size()) return false;
    return std::equal(pEnd.rbegin(), pEnd.rend(), pText.rbegin(),
                      [](char pEndChar, char pChar) { return pEndChar == std::tolower(static_cast<unsigned char>(pChar)); });
}

} // namespace

std::string ReportPlot::FileFault(const std::string& pPath) {
    if (EndsWith(pPath, ".png") || EndsWith(pPath, ".svg")) return "";
    return fmt::format("\"{}\" names no picture this draws: end it in .png or .svg", pPath);
}

std::string ReportPlot::Svg(const AutoplayReport& pReport) {
    const Picture pic = Compose(pReport);
    std::string out = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
        "font-family=\"DejaVu Sans, Verdana, sans-serif\">\n",
        kWidth, kHeight);
    for (const Item& it : pic.items) {
        switch (it.kind) {
            case Item::Kind::Box:
                // The radius is capped by the same rule as in Canvas::Box.
                out += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" rx=\"{:.1f}\" {}/>\n", it.x, it.y,
                                   it.w, it.h, std::min({it.radius, it.w / 2, it.h / 2}), SvgColor(it.color));
                break;
            case Item::Kind::Line:
                out += fmt::format(
                    "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#{:02x}{:02x}{:02x}\" "
                    "stroke-width=\"{}\"{}{}/>\n",
                    it.x, it.y, it.x + it.w, it.y + it.h, it.color.r, it.color.g, it.color.b, it.width,
                    it.dashed ? " stroke-dasharray=\"6 5\"" : "",
                    it.color.a != 255 ? fmt::format(" stroke-opacity=\"{:.3f}\"", it.color.a / 255.0) : std::string());
                break;
            case Item::Kind::Text:
                // SVG also measures y to the baseline, so the position passes unchanged. Alignment
                // is left to the viewer, which knows the width of the font it uses; Start is SVG's
                // default and is not written.
                out += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"{}\"{}{} {}>{}</text>\n", it.x, it.y, it.size,
                                   it.bold ? " font-weight=\"bold\"" : "",
                                   it.anchor == Anchor::Middle    ? " text-anchor=\"middle\""
                                       : it.anchor == Anchor::End ? " text-anchor=\"end\""
                                                                  : "",
                                   SvgColor(it.color), Escape(it.text));
                break;
        }
    }
    return out + "</svg>\n";
}

// An empty string means failure, with the reason in pError. On success the string holds binary
// data, zero bytes included, so it must be handled by its size.
std::string ReportPlot::Png(const AutoplayReport& pReport, std::string& pError) {
    const Picture pic = Compose(pReport);
    Canvas canvas(kWidth, kHeight);
    for (const Item& it : pic.items) {
        if (it.kind == Item::Kind::Box) canvas.Box(it.x, it.y, it.w, it.h, it.color, it.radius);
        else if (it.kind == Item::Kind::Line) canvas.Line(it);
        else if (!canvas.Text(it, pError)) return "";
    }
    const auto texture = Eng::Texture2D::FromRGBA(kWidth, kHeight, canvas.pixels().data());
    const std::vector<std::uint8_t> bytes = texture->EncodeToPNG();
    if (bytes.empty()) pError = "the PNG could not be encoded";
    return std::string(bytes.begin(), bytes.end());
}

bool ReportPlot::Write(const AutoplayReport& pReport, const std::string& pPath, std::string& pError) {
    // Checked before any drawing, so a wrong ending costs nothing. Past this point a name that
    // does not end in .svg must end in .png.
    if (std::string fault = FileFault(pPath); !fault.empty()) {
        pError = fault;
        return false;
    }
    const std::string bytes = EndsWith(pPath, ".svg") ? Svg(pReport) : Png(pReport, pError);
    // Only Png can come back empty, and it has set pError by then; nothing is written in that
    // case.
    if (bytes.empty()) return false;
    return Eng::AtomicFile::Write(pPath, bytes, pError);
}

} // namespace Fruit
