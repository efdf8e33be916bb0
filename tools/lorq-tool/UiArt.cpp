/*
 * Draws the sprites of the game's windows in code and hands each one, as PNG bytes, to the
 * caller's save function. Draw runs four groups; each builds canvases from layered shapes and
 * passes them to Put, which looks the sprite up in the Uses table and saves one copy per window
 * module. Shapes are distance functions, negative inside, so subtracting a number grows a shape,
 * min joins two and max intersects them. Later fills cover earlier ones, so the order of calls is
 * the order of layers: shadow, base, face, gloss.
 */
#include "tools/lorq-tool/UiArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "tools/lorq-tool/ArtCanvas.h"
#include "tools/lorq-tool/ToolCommands.h"

namespace LorqTool {

namespace {

// The palette: warm cream panels with brown rims, candy-coloured buttons, gold for rewards.
namespace Palette {
constexpr Rgba kCream{255, 246, 228};
constexpr Rgba kCreamDeep{246, 226, 196};
constexpr Rgba kRim{176, 112, 58};
constexpr Rgba kOrange{248, 160, 48};
constexpr Rgba kGreen{96, 196, 92};
constexpr Rgba kBlue{76, 146, 230};
constexpr Rgba kRed{234, 88, 84};
constexpr Rgba kPurple{150, 104, 220};
constexpr Rgba kGold{255, 204, 52};
constexpr Rgba kSilver{200, 210, 222};
constexpr Rgba kBronze{214, 140, 84};
constexpr Rgba kWhite{255, 255, 255};
constexpr Rgba kInk{70, 44, 30};
// The fourth value is the alpha, so shadows and the tips' plate let what lies behind them show
// through.
constexpr Rgba kShadow{70, 36, 12, 110};
constexpr Rgba kPlate{34, 26, 44, 205};
} // namespace Palette

using namespace Palette;
using Pt = std::pair<double, double>;

// Each window's module carries the sprites its template names, so a window loads as one bundle.
struct Use {
    const char* sprite;
    std::vector<const char*> modules;
};
// A new sprite needs a row here and a Put call with the same name. Put stops at the first matching
// row, so all modules of a sprite belong in one row.
const std::vector<Use>& Uses() {
    static const std::vector<Use> uses = {
        {"btn-start", {"start"}},
        {"btn-start-down", {"start"}},
        {"btn-wide-green", {"boom", "rate", "menu"}},
        {"btn-wide-green-down", {"boom", "rate", "menu"}},
        {"btn-wide-orange", {"menu"}},
        {"btn-wide-orange-down", {"menu"}},
        {"btn-menu", {"mainv"}},
        {"btn-rank", {"mainv"}},
        {"btn-bomb", {"mainv", "boom"}},
        {"btn-close", {"menu", "boom", "rank", "rate"}},
        {"badge", {"mainv", "boom"}},
        {"icon-video", {"boom"}},
        {"panel-rank", {"rank"}},
        {"panel-small", {"menu", "boom", "rate", "pause"}},
        {"row-light", {"rank"}},
        {"row-dark", {"rank"}},
        {"row-mine", {"rank"}},
        {"score-plate", {"mainv"}},
        {"tip-plate", {"floattips"}},
        {"switch-on", {"menu"}},
        {"switch-off", {"menu"}},
        {"icon-music", {"menu"}},
        {"star-on", {"rate"}},
        {"star-off", {"rate"}},
        {"medal-1", {"rank"}},
        {"medal-2", {"rank"}},
        {"medal-3", {"rank"}},
        {"gameover-banner", {"mainv"}},
        {"hand", {"mainv"}},
        {"field-bg", {"mainv"}},
        {"panel-confirm", {"menu"}},
    };
    return uses;
}

// The same bytes are saved once per module: "btn-close" becomes four files, the first being
// ui/modules/menu/btn-close.png. A sprite without a row throws and ends the drawing, so a misspelt
// name cannot go unnoticed.
void Put(const UiArt::Save& save, const std::string& pName, const std::string& pPng) {
    for (const Use& use : Uses())
        if (pName == use.sprite) {
            for (const char* module : use.modules) save(fmt::format("ui/modules/{}/{}.png", module, pName), pPng);
            return;
        }
    throw ToolError("UiArt: the sprite \"" + pName + "\" belongs to no window");
}

// The black and white ends take the alpha of the colour itself, so mixing changes the shade and
// not the transparency.
Rgba Darker(Rgba pC, double pT) { return Mix(pC, {0, 0, 0, pC.a}, pT); }
Rgba Lighter(Rgba pC, double pT) { return Mix(pC, {255, 255, 255, pC.a}, pT); }

// A vertical gradient from pTop (at pY0) to pBottom (at pY1).
Canvas::Paint Vertical(Rgba pTop, Rgba pBottom, double pY0, double pY1) {
    // Rows above pY0 or below pY1 keep the end colours. From 8 to 96, row 52 gives (52 - 8) / 88 =
    // 0.5, an even mix. The two heights must differ, or this divides by zero.
    return [=](double, double y) { return Mix(pTop, pBottom, std::clamp((y - pY0) / (pY1 - pY0), 0.0, 1.0)); };
}

// The last four numbers before soft are the area handed to Fill, here the box itself. Shadows pass
// a soft well above the default 1 to blur their edge.
void Box(Canvas& c, double x0, double y0, double x1, double y1, double r, const Canvas::Paint& p, double soft = 1) {
    c.Fill([=](double x, double y) { return Sdf::RoundBox(x, y, x0, y0, x1, y1, r); }, p, x0, y0, x1, y1, soft);
}
void Box(Canvas& c, double x0, double y0, double x1, double y1, double r, Rgba col, double soft = 1) {
    Box(
        c, x0, y0, x1, y1, r, [col](double, double) { return col; }, soft);
}
void Round(Canvas& c, double cx, double cy, double r, const Canvas::Paint& p, double soft = 1) {
    c.Fill([=](double x, double y) { return Sdf::Circle(x, y, cx, cy, r); }, p, cx - r, cy - r, cx + r, cy + r, soft);
}
void Round(Canvas& c, double cx, double cy, double r, Rgba col, double soft = 1) {
    Round(
        c, cx, cy, r, [col](double, double) { return col; }, soft);
}
void Line(Canvas& c, double ax, double ay, double bx, double by, double r, Rgba col) {
    // The area is the box around both end points widened by r, so the round caps are not cut off
    // and the ends may come in either order.
    c.Fill([=](double x, double y) { return Sdf::Capsule(x, y, ax, ay, bx, by, r); }, col, std::min(ax, bx) - r, std::min(ay, by) - r,
           std::max(ax, bx) + r, std::max(ay, by) + r);
}
void Poly(Canvas& c, const std::vector<Pt>& pts, Rgba col, double grow = 0) {
    // The limits start inside out so that the first point sets all four.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (auto [x, y] : pts) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    // Subtracting grow moves the outline outwards by that many pixels, and the area has to widen
    // by the same amount to hold it.
    c.Fill([&pts, grow](double x, double y) { return Sdf::Polygon(x, y, pts) - grow; }, col, x0 - grow, y0 - grow, x1 + grow, y1 + grow);
}

// A pill-shaped button: soft shadow, darker base, glossy face. Pressed, the face sits on its base.
Canvas PillButton(int w, int h, Rgba face, bool pressed) {
    Canvas c(w, h);
    // For 400 x 140 the radius is (140 - 16) / 2 = 62, which makes the ends half circles.
    // Released, the face covers rows 8 to 122 over a base reaching 132; pressed, it reaches 129,
    // so the visible lip shrinks from 10 to 3.
    const double pad = 8, depth = pressed ? 3 : 10, r = (h - 2 * pad) / 2.0;
    const double top = pad + (pressed ? depth - 3 : 0);
    Box(c, pad, pad + 6, w - pad, h - pad + 2, r, kShadow, 8);
    Box(c, pad, pad + depth, w - pad, h - pad, r, Darker(face, 0.32));
    Box(c, pad, top, w - pad, h - pad - depth, r, Vertical(Lighter(face, 0.25), face, top, h - pad - depth));
    // The gloss covers the upper 42 percent of the face and is drawn in at the sides by half the
    // radius, which keeps it clear of the rounded ends.
    Box(c, pad + r * 0.5, top + 6, w - pad - r * 0.5, top + (h - 2 * pad - depth) * 0.42, r * 0.45, WithAlpha(kWhite, 70));
    return c;
}

// A round button with a glossy face; the icon is drawn by the caller inside (cx, cy, r).
Canvas RoundButton(int size, Rgba face) {
    // The extra 8 rows hold the base and shadow, which are shifted down. At size 112 the face is
    // centred at (56, 56) with radius 50 and ends at row 106, the base at 112 and the shadow at
    // 114, on a canvas 120 high.
    Canvas c(size, size + 8);
    // The face is centred in the square part of the canvas, so cx serves as its y as well.
    const double cx = size / 2.0, r = size / 2.0 - 6;
    Round(c, cx, cx + 8, r, kShadow, 6);
    Round(c, cx, cx + 6, r, Darker(face, 0.32));
    Round(c, cx, cx, r, Vertical(Lighter(face, 0.3), face, cx - r, cx + r));
    // The larger circle intersected with the outside of the smaller one leaves a ring 4 pixels
    // wide, with radii 41 to 45 at size 112.
    c.Fill([=](double x, double y) { return std::max(Sdf::Circle(x, y, cx, cx, r - 5), -Sdf::Circle(x, y, cx, cx, r - 9)); },
           WithAlpha(kWhite, 90), 0, 0, size, size);
    return c;
}

void Star(Canvas& c, double cx, double cy, double outer, Rgba fill, Rgba rim) {
    const auto pts = Sdf::StarPoints(cx, cy, outer, outer * 0.48);
    // The rim is the star grown by 3 and the fill below is the same star shrunk by 2, so 5 pixels
    // of rim stay visible whatever the size. Small stars therefore look heavier in outline than
    // large ones.
    c.Fill([&pts](double x, double y) { return Sdf::Polygon(x, y, pts) - 3; }, rim, cx - outer - 4, cy - outer - 4, cx + outer + 4,
           cy + outer + 4);
    c.Fill([&pts](double x, double y) { return Sdf::Polygon(x, y, pts) + 2; }, Vertical(Lighter(fill, 0.35), fill, cy - outer, cy + outer),
           cx - outer, cy - outer, cx + outer, cy + outer);
}

// A window panel: shadow, brown rim, cream body, and a coloured title band across the top.
Canvas Panel(int w, int h, Rgba band, int bandHeight) {
    Canvas c(w, h);
    const double pad = 16, r = 40;
    Box(c, pad, pad + 10, w - pad, h - pad + 8, r, kShadow, 14);
    Box(c, pad, pad, w - pad, h - pad, r, kRim);
    // The body is inset by 8, and by 10 at the bottom, so the rim is a little thicker there. The
    // radius drops by the same 8 so that the inner corners run parallel to the outer ones.
    Box(c, pad + 8, pad + 8, w - pad - 8, h - pad - 10, r - 8, Vertical(kCream, kCreamDeep, pad, h - pad));
    // A height of 0 gives a panel without a title band.
    if (bandHeight > 0) {
        const double b0 = pad + 8, b1 = pad + 8 + bandHeight;
        // The band is the body's own shape cut off below b1: its top corners follow the panel
        // while its lower edge is straight. With a height of 110 it runs from row 24 to 134.
        c.Fill([=](double x, double y) { return std::max(Sdf::RoundBox(x, y, pad + 8, b0, w - pad - 8, h - pad - 10, r - 8), y - b1); },
               Vertical(Lighter(band, 0.2), band, b0, b1), 0, b0, w, b1 + 1);
        Box(c, pad + 40, b0 + 8, w - pad - 40, b0 + bandHeight * 0.4, 14, WithAlpha(kWhite, 60));
    }
    return c;
}

// Icon coordinates are in pixels of the button's canvas, so changing a button's size means moving
// its icon as well. The "-down" variants share the size of their released sprites and can take
// their place without a shift.
void Buttons(const UiArt::Save& save) {
    Put(save, "btn-start", PillButton(400, 140, kGreen, false).Png());
    Put(save, "btn-start-down", PillButton(400, 140, kGreen, true).Png());
    Put(save, "btn-wide-green", PillButton(300, 110, kGreen, false).Png());
    Put(save, "btn-wide-green-down", PillButton(300, 110, kGreen, true).Png());
    Put(save, "btn-wide-orange", PillButton(300, 110, kOrange, false).Png());
    Put(save, "btn-wide-orange-down", PillButton(300, 110, kOrange, true).Png());

    { // menu: three bars
        Canvas c = RoundButton(112, kBlue);
        // The bars lie at rows 40, 56 and 72, evenly around the button's centre at 56.
        for (int i = -1; i <= 1; ++i) Line(c, 36, 56 + i * 16, 76, 56 + i * 16, 5, kWhite);
        Put(save, "btn-menu", c.Png());
    }
    { // rank: a podium with a star
        Canvas c = RoundButton(112, kPurple);
        // All three steps stand on row 84. The middle one is the tallest, and the star is centred
        // above it at x 56.
        Box(c, 26, 62, 46, 84, 3, kWhite);
        Box(c, 46, 48, 66, 84, 3, kWhite);
        Box(c, 66, 70, 86, 84, 3, kWhite);
        Star(c, 56, 32, 12, kGold, Darker(kGold, 0.3));
        Put(save, "btn-rank", c.Png());
    }
    { // bomb: a round bomb with a lit fuse
        Canvas c = RoundButton(128, kRed);
        // The bomb sits left of and below the button's centre (64, 64) to leave room for the cap,
        // fuse and spark at the upper right.
        Round(c, 60, 72, 30, {48, 44, 60});
        Round(c, 50, 62, 9, WithAlpha(kWhite, 120));
        Box(c, 66, 34, 82, 48, 3, {90, 84, 100});
        Line(c, 76, 36, 88, 22, 3, kCreamDeep);
        Star(c, 92, 18, 10, kGold, kOrange);
        Put(save, "btn-bomb", c.Png());
    }
    { // close: a white cross on red
        Canvas c = RoundButton(88, kRed);
        // Both arms run from 30 to 58, so they cross at 44, the centre of an 88 pixel button.
        Line(c, 30, 30, 58, 58, 6, kWhite);
        Line(c, 58, 30, 30, 58, 6, kWhite);
        Put(save, "btn-close", c.Png());
    }
    { // the bombs-left badge
        Canvas c(56, 56);
        // The white disc is 4 pixels larger than the red one and remains as a ring around it.
        Round(c, 28, 28, 26, kWhite);
        Round(c, 28, 28, 22, kRed);
        Put(save, "badge", c.Png());
    }
    { // video: a play triangle on a film card, for the buttons that show a rewarded video
        Canvas c(72, 56);
        Box(c, 2, 2, 70, 54, 12, kWhite);
        // Growing by 1 takes the sharpness off the triangle's corners.
        Poly(c, {{28, 14}, {28, 42}, {50, 28}}, kOrange, 1);
        Put(save, "icon-video", c.Png());
    }
}

void Panels(const UiArt::Save& save) {
    Put(save, "panel-rank", Panel(660, 1080, kOrange, 110).Png());
    Put(save, "panel-small", Panel(620, 640, kOrange, 100).Png());
    Put(save, "panel-confirm", Panel(560, 420, kRed, 90).Png());
    { // leaderboard rows: two alternating shades, and the player's own row in gold
        Canvas light(580, 72), dark(580, 72), mine(620, 110);
        Box(light, 2, 2, 578, 70, 20, {255, 251, 242});
        Box(dark, 2, 2, 578, 70, 20, {246, 228, 200});
        Box(mine, 6, 10, 614, 108, 28, kShadow, 6);
        // The darker gold box shows around the lighter one as an edge, 4 pixels at the top and 6
        // at the bottom.
        Box(mine, 6, 4, 614, 102, 28, Darker(kGold, 0.25));
        Box(mine, 10, 8, 610, 96, 24, Vertical(Lighter(kGold, 0.35), kGold, 8, 96));
        Put(save, "row-light", light.Png());
        Put(save, "row-dark", dark.Png());
        Put(save, "row-mine", mine.Png());
    }
    { // the score plate at the top of the field (the score and best on the left, the next fruit
        // on the right of a faint divider, drawn at its size on screen) and the tips' plate
        Canvas score(310, 150);
        Box(score, 6, 10, 304, 146, 30, kShadow, 8);
        Box(score, 6, 6, 304, 140, 30, WithAlpha({60, 36, 24}, 150));
        // The divider's x splits the plate into its two areas, so whatever is laid over the plate
        // has to keep to either side of 215.
        Line(score, 215, 26, 215, 120, 1.5, WithAlpha(kWhite, 60));
        Put(save, "score-plate", score.Png());
        Canvas tip(300, 90);
        Box(tip, 2, 2, 298, 88, 30, kPlate);
        Put(save, "tip-plate", tip.Png());
    }
    { // the menu's music switch
        // Both states use the same canvas and track, and only the track colour and the knob's
        // place differ, so swapping the sprites moves nothing else.
        for (int on = 0; on <= 1; ++on) {
            Canvas c(170, 90);
            const Rgba track = on ? kGreen : Rgba{190, 176, 160};
            Box(c, 6, 12, 164, 84, 36, Darker(track, 0.25));
            Box(c, 6, 6, 164, 78, 36, track);
            // Each position is 36 pixels from its end of the track (42 - 6 and 164 - 128). That is
            // the track's corner radius, so the knob sits centred in the rounded end.
            const double knob = on ? 128 : 42;
            Round(c, knob, 44, 32, kShadow, 5);
            Round(c, knob, 42, 30, Vertical(kWhite, kCreamDeep, 12, 72));
            Put(save, fmt::format("switch-{}", on ? "on" : "off"), c.Png());
        }
        Canvas note(90, 90); // a music note
        Round(note, 34, 66, 16, kInk);
        Round(note, 66, 58, 16, kInk);
        Box(note, 44, 14, 52, 66, 3, kInk);
        Box(note, 74, 8, 82, 58, 3, kInk);
        // The slanted beam joins the tops of the two stems. Its left and right edges match their
        // outer sides at 44 and 82.
        Poly(note, {{44, 14}, {82, 6}, {82, 20}, {44, 28}}, kInk);
        Put(save, "icon-music", note.Png());
    }
}

void Rewards(const UiArt::Save& save) {
    {
        Canvas on(110, 110), off(110, 110);
        // Both stars share one place and size, so a rating can swap one for the other without a
        // jump.
        Star(on, 55, 58, 50, kGold, Darker(kGold, 0.35));
        Star(off, 55, 58, 50, {226, 210, 190}, {190, 160, 130});
        Put(save, "star-on", on.Png());
        Put(save, "star-off", off.Png());
    }
    // Medals for the first three rows: a ribbon and a disc with a star.
    const Rgba metals[] = {kGold, kSilver, kBronze};
    // The order of metals gives the number in the name: gold is medal-1, silver medal-2 and bronze
    // medal-3.
    for (int i = 0; i < 3; ++i) {
        Canvas c(80, 96);
        // The ribbons come first so that the disc, whose top is at row 28, hides their lower ends
        // at row 40.
        Poly(c, {{22, 0}, {38, 0}, {46, 40}, {30, 40}}, kBlue);
        Poly(c, {{42, 0}, {58, 0}, {50, 40}, {34, 40}}, kRed);
        Round(c, 40, 60, 32, Darker(metals[i], 0.35));
        Round(c, 40, 58, 28, Vertical(Lighter(metals[i], 0.4), metals[i], 30, 86));
        Star(c, 40, 59, 15, Lighter(metals[i], 0.55), Darker(metals[i], 0.2));
        Put(save, fmt::format("medal-{}", i + 1), c.Png());
    }
    { // the game-over banner: a red ribbon with folded tails
        Canvas c(680, 220);
        const Rgba red = kRed, fold = Darker(kRed, 0.45);
        // The fifth point pulls the outer edge in to x 50, which cuts the notch of the tail. The
        // right tail mirrors the left one about x 340, so a change to one needs its counterpart, x
        // becoming 680 - x.
        Poly(c, {{10, 70}, {120, 70}, {120, 190}, {10, 190}, {50, 130}}, Darker(kRed, 0.2));
        Poly(c, {{670, 70}, {560, 70}, {560, 190}, {670, 190}, {630, 130}}, Darker(kRed, 0.2));
        // The small dark triangles bridge the ribbon's lower edge at row 170 and the tails' at
        // 190, so the tails seem to fold behind it.
        Poly(c, {{90, 170}, {120, 190}, {120, 170}}, fold);
        Poly(c, {{590, 170}, {560, 190}, {560, 170}}, fold);
        Box(c, 80, 36, 600, 178, 18, kShadow, 10);
        Box(c, 80, 30, 600, 170, 18, Vertical(Lighter(red, 0.25), red, 30, 170));
        Box(c, 100, 40, 580, 80, 14, WithAlpha(kWhite, 60));
        Put(save, "gameover-banner", c.Png());
    }
    { // the hand hint: a white glove pointing up, with a dark outline
        Canvas c(120, 150);
        const Rgba outline = kInk, glove = kWhite;
        // The hand is one shape drawn twice, grown by 4 for the outline and then at its own size
        // for the glove. The outline has to come first, or it would cover the glove. Grown by 4,
        // the thumb reaches x 0 (14 - 10 - 4), so a thicker outline would be cut off at the left.
        auto hand = [&](double grow, Rgba col) {
            c.Fill(
                [grow](double x, double y) {
                    const double palm = Sdf::RoundBox(x, y, 30, 70, 96, 138, 20);
                    const double finger = Sdf::Capsule(x, y, 44, 18, 44, 80, 11);
                    const double thumb = Sdf::Capsule(x, y, 30, 96, 14, 78, 10);
                    const double knuckles = std::min(Sdf::Circle(x, y, 64, 74, 11), Sdf::Circle(x, y, 84, 78, 11));
                    // Taking the smallest distance joins the parts into one silhouette, so no
                    // outline appears where they overlap.
                    return std::min({palm, finger, thumb, knuckles}) - grow;
                },
                col, 0, 0, 120, 150);
        };
        hand(4, outline);
        hand(0, glove);
        Line(c, 58, 74, 58, 92, 1.5, Mix(glove, outline, 0.4));
        Line(c, 76, 78, 76, 96, 1.5, Mix(glove, outline, 0.4));
        Put(save, "hand", c.Png());
    }
}

// The field's backdrop: a warm vertical gradient with soft, large dots.
void FieldBackground(const UiArt::Save& save) {
    Canvas c(720, 1280);
    // A distance far below zero counts every pixel as inside, so the gradient fills the canvas to
    // its edges without a soft border.
    c.Fill([](double, double) { return -1e9; }, Vertical({255, 226, 170}, {250, 176, 120}, 0, 1280), 0, 0, 720, 1280);
    for (int i = 0; i < 26; ++i) {
        // The places look scattered but come from i alone, so each run draws the same picture. For
        // i = 5, x is 725 wrapped to 5, y is 1145 and r is 24 + 185 % 50 = 59. Such a dot reaches
        // past the left edge and shows only in part.
        const double x = std::fmod(i * 137.0 + 40, 720), y = std::fmod(i * 211.0 + 90, 1280), r = 24 + (i * 37) % 50;
        Round(c, x, y, r, WithAlpha(kWhite, 34), 6);
    }
    Put(save, "field-bg", c.Png());
}

} // namespace

// The groups do not depend on each other. If one throws, the sprites before it have already been
// handed to pSave.
void UiArt::Draw(const Save& pSave) {
    Buttons(pSave);
    Panels(pSave);
    Rewards(pSave);
    FieldBackground(pSave);
}

} // namespace LorqTool
