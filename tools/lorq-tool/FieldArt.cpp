/*
 * Draws the playing field's sprites as PNG bytes and hands each to the caller's save function with
 * its relative path, writing no file itself. Each fruit's size comes from the circle collider in
 * its template, so picture and physics agree; the effects and the container have fixed sizes.
 * Shapes are distance functions, negative inside, filled on a canvas whose y axis points down.
 * Small helpers build discs, strokes, leaves and faces from them, and later fills cover earlier
 * ones, so the order of the drawing calls matters.
 */
#include "tools/lorq-tool/FieldArt.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tools/lorq-tool/ArtCanvas.h"
#include "tools/lorq-tool/ToolCommands.h"

namespace LorqTool {

namespace {

constexpr double kPi = 3.14159265358979323846;
using Pt = std::pair<double, double>;

// The colour mixed in carries pC's own alpha, so the result is darker but no more or less opaque.
Rgba Darker(Rgba pC, double pT) { return Mix(pC, {0, 0, 0, pC.a}, pT); }
Rgba Lighter(Rgba pC, double pT) { return Mix(pC, {255, 255, 255, pC.a}, pT); }

constexpr Rgba kLeaf{92, 178, 70};
constexpr Rgba kStem{120, 78, 44};
constexpr Rgba kInk{60, 36, 30};

// What tells one kind from its neighbours.
enum class Detail { Stem, Seeds, Leaf, Dimples, Face, StemLeaf, Blush, Crown, Stripes, Net, WideStripes };

// The body's base colour, from which the outline and shading are derived, and the feature drawn on
// top of it.
struct FruitLook {
    Rgba body;
    Detail detail;
};

// Small and warm to large and green: cherry, strawberry, grape, kumquat, orange, apple, pear,
// peach, pineapple, melon, watermelon.
const FruitLook kLooks[11] = {
    {{214, 36, 58}, Detail::Stem},     {{244, 70, 84}, Detail::Seeds},       {{148, 82, 196}, Detail::Leaf},
    {{252, 164, 44}, Detail::Dimples}, {{250, 128, 30}, Detail::Face},       {{226, 52, 44}, Detail::StemLeaf},
    {{214, 214, 70}, Detail::Blush},   {{252, 168, 150}, Detail::Face},      {{248, 206, 56}, Detail::Crown},
    {{168, 218, 104}, Detail::Net},    {{58, 150, 70}, Detail::WideStripes},
};

// The circle collider's radius of a fruit template, or 0 when there is no template.
double ReadRadius(const std::filesystem::path& pPrefab) {
    // A template that cannot be opened counts as missing and gives 0, which makes the caller skip
    // that fruit. One that opens but holds no usable radius is an error further down.
    std::ifstream in(pPrefab);
    if (!in) return 0;
    std::stringstream text;
    text << in.rdbuf();
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_object() && doc.contains("components") && doc["components"].is_array())
        for (const auto& c : doc["components"])
            if (c.value("type", "") == "CircleCollider2D" && c.contains("radius") && c["radius"].is_number())
                if (c["radius"].get<double>() > 0) return c["radius"].get<double>();
    // Reached for malformed JSON as well as for a missing or non-positive radius. The generator
    // writes nothing until all drawing is done, so this throw leaves its content folder untouched.
    throw ToolError("fruit template " + pPrefab.string() + " has no circle collider with a radius above 0");
}

// The last four bounds are the box of pixels Fill looks at: the circle grown by the soft edge. At
// centre 50 with r 10 and soft 2 it runs from 38 to 62; a tighter box would cut the fade off
// straight.
void Disc(Canvas& c, double cx, double cy, double r, const Canvas::Paint& p, double soft = 1) {
    c.Fill([=](double x, double y) { return Sdf::Circle(x, y, cx, cy, r); }, p, cx - r - soft, cy - r - soft, cx + r + soft, cy + r + soft,
           soft);
}
// Wraps the single colour as a paint that ignores the position.
void Disc(Canvas& c, double cx, double cy, double r, Rgba col, double soft = 1) {
    Disc(
        c, cx, cy, r, [col](double, double) { return col; }, soft);
}
// A line with round ends, r being half its thickness. The box takes in the round ends and one
// pixel for the smooth edge.
void Stroke(Canvas& c, double ax, double ay, double bx, double by, double r, Rgba col) {
    c.Fill([=](double x, double y) { return Sdf::Capsule(x, y, ax, ay, bx, by, r); }, col, std::min(ax, bx) - r - 1,
           std::min(ay, by) - r - 1, std::max(ax, bx) + r + 1, std::max(ay, by) + r + 1);
}
// An almond-shaped leaf from (ax, ay) towards (bx, by).
void Leaf(Canvas& c, double ax, double ay, double bx, double by, double width) {
    // (nx, ny) is the unit vector across the leaf. The two ends must differ, because the length
    // divides here.
    const double dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy), nx = -dy / len, ny = dx / len;
    std::vector<Pt> pts;
    // Thirteen points go out along one side and eleven come back along the other, so the two tips
    // are not repeated and the outline has 24 points. The sine is 0 at the tips and 1 halfway, so
    // width is half of the leaf's full breadth.
    for (int i = 0; i <= 12; ++i) {
        const double t = i / 12.0, w = std::sin(t * kPi) * width;
        pts.push_back({ax + dx * t + nx * w, ay + dy * t + ny * w});
    }
    for (int i = 11; i > 0; --i) {
        const double t = i / 12.0, w = std::sin(t * kPi) * width;
        pts.push_back({ax + dx * t - nx * w, ay + dy * t - ny * w});
    }
    c.Fill([&pts](double x, double y) { return Sdf::Polygon(x, y, pts); }, kLeaf, std::min(ax, bx) - width - 1,
           std::min(ay, by) - width - 1, std::max(ax, bx) + width + 1, std::max(ay, by) + width + 1);
    // The middle vein stops at 80% of the length and keeps a radius of at least 0.6, so it still
    // shows on small leaves.
    Stroke(c, ax, ay, ax + dx * 0.8, ay + dy * 0.8, std::max(0.6, width * 0.08), Darker(kLeaf, 0.3));
}

// Draws eyes, smile and cheeks in proportion to r, so the same face serves the large sprites and
// the small preview.
void Face(Canvas& c, double cx, double cy, double r) {
    const double eye = r * 0.07;
    Disc(c, cx - r * 0.28, cy + r * 0.02, eye, kInk);
    Disc(c, cx + r * 0.28, cy + r * 0.02, eye, kInk);
    // Both glints sit 0.02 r to the right of their eye's centre and a little above it, as if from
    // one light; mirroring them would break that.
    Disc(c, cx - r * 0.26, cy - r * 0.01, eye * 0.35, {255, 255, 255});
    Disc(c, cx + r * 0.30, cy - r * 0.01, eye * 0.35, {255, 255, 255});
    for (int i = 0; i < 8; ++i) { // a small smile
        // The arc runs from 36 to 144 degrees in 8 strokes of 13.5 degrees each. With y pointing
        // down, these angles lie below the centre, which makes the mouth smile.
        const double a0 = kPi * (0.2 + 0.6 * i / 8.0), a1 = kPi * (0.2 + 0.6 * (i + 1) / 8.0);
        Stroke(c, cx + std::cos(a0) * r * 0.16, cy + r * 0.14 + std::sin(a0) * r * 0.12, cx + std::cos(a1) * r * 0.16,
               cy + r * 0.14 + std::sin(a1) * r * 0.12, std::max(0.8, r * 0.025), kInk);
    }
    // The cheeks are translucent and have a wide soft edge, so the body's shading shows through.
    Disc(c, cx - r * 0.45, cy + r * 0.2, r * 0.1, {255, 120, 120, 90}, r * 0.06);
    Disc(c, cx + r * 0.45, cy + r * 0.2, r * 0.1, {255, 120, 120, 90}, r * 0.06);
}

// One fruit: a darker outline, a shaded body, the kind's detail and a soft highlight, all inside
// the collider's circle (the canvas' edge).
std::string DrawFruit(int pKind, double pRadiusPx) {
    // Rounded up so that the whole circle fits: a radius of 25.3 gives a canvas of 51 pixels with
    // its centre at 25.5.
    const int size = static_cast<int>(std::ceil(pRadiusPx * 2));
    const double cx = size / 2.0, cy = size / 2.0, r = pRadiusPx;
    // Kinds count from 1 and the table from 0, so pKind must be between 1 and 11.
    const FruitLook look = kLooks[pKind - 1];
    Canvas c(size, size);
    // The outline is 6% of the radius but at least 2 pixels: 2 for a radius of 20, 6 for a radius
    // of 100.
    const double rim = std::max(2.0, r * 0.06);
    // Half a pixel short of the edge, which leaves the smooth rim some room inside the canvas. The
    // body covers all of this disc but the outline.
    Disc(c, cx, cy, r - 0.5, Darker(look.body, 0.38));
    const Rgba body = look.body;
    const double ri = r - rim;
    // Lit from the upper left.
    auto shade = [=](double x, double y) {
        // d is 0 at the lit point and reaches 1 at 1.6 inner radii from it. The fruit's middle
        // lies about 0.53 inner radii away, so d is about 0.33 there and the colour is still
        // nearer the light end.
        const double d = std::hypot(x - (cx - ri * 0.35), y - (cy - ri * 0.4)) / (ri * 1.6);
        return Mix(Lighter(body, 0.18), Darker(body, 0.2), std::clamp(d, 0.0, 1.0));
    };
    // The first switch paints the body, with any pattern worked into its paint so that the disc's
    // edge trims it. The second adds the features on top and must come after it.
    switch (look.detail) {
        case Detail::Stripes:
        case Detail::WideStripes: {
            const double bands = look.detail == Detail::WideStripes ? 7 : 9;
            Disc(c, cx, cy, ri, [=](double x, double y) {
                // The arcsine turns the position across the disc into an angle around a ball, so
                // the stripes grow narrower towards the sides.
                const double u = (x - cx) / ri, bend = std::asin(std::clamp(u, -1.0, 1.0));
                // The scaled angle is at most 4.5 either way, so adding 10.25 keeps it positive
                // and the pattern does not mirror at the middle. At the centre line the fraction
                // is 0.25, below 0.4, so a dark stripe runs down the middle; dark takes 40% of
                // each band.
                const bool dark = std::fmod(std::fabs(bend * bands / kPi + 10.25), 1.0) < 0.4 && std::fabs(y - cy) < ri;
                const Rgba base = shade(x, y);
                return dark ? Darker(base, 0.45) : base;
            });
            break;
        }
        case Detail::Net:
            Disc(c, cx, cy, ri, [=](double x, double y) {
                // u and v count diagonal lines in the two directions, spaced 0.28 inner radii
                // apart along x. The distance to the nearest whole number tells how close a pixel
                // is to a line, and below 0.07 it is drawn lighter.
                const double u = (x - cx + y - cy) / (ri * 0.28), v = (x - cx - y + cy) / (ri * 0.28);
                const double line = std::min(std::fabs(u - std::round(u)), std::fabs(v - std::round(v)));
                const Rgba base = shade(x, y);
                return line < 0.07 ? Lighter(base, 0.45) : base;
            });
            break;
        default: Disc(c, cx, cy, ri, shade);
    }
    switch (look.detail) {
        case Detail::Stem: Stroke(c, cx, cy - ri * 0.55, cx + ri * 0.2, cy - ri * 0.95, std::max(1.2, r * 0.06), kStem); break;
        case Detail::Seeds:
            for (int i = 0; i < 12; ++i) {
                // Each seed turns 2.4 radians further, about 137.5 degrees, which avoids visible
                // spokes. As 7 and 12 share no factor, i * 7 % 12 takes each value from 0 to 11
                // once, so no two seeds have the same distance; seed 1 gets 7 and lies at about
                // 0.52 ri.
                const double a = i * 2.4, d = ri * (0.2 + 0.55 * ((i * 7) % 12) / 12.0);
                Disc(c, cx + std::cos(a) * d, cy + std::sin(a) * d + ri * 0.1, std::max(1.0, r * 0.05), {255, 236, 150});
            }
            Leaf(c, cx, cy - ri * 0.72, cx - ri * 0.5, cy - ri * 0.95, ri * 0.12);
            Leaf(c, cx, cy - ri * 0.72, cx + ri * 0.5, cy - ri * 0.95, ri * 0.12);
            break;
        case Detail::Leaf:
            for (int i = 0; i < 5; ++i) { // grapes within the grape
                const double a = i * 2 * kPi / 5 + 0.3;
                Disc(c, cx + std::cos(a) * ri * 0.45, cy + std::sin(a) * ri * 0.45 + ri * 0.05, ri * 0.22, Lighter(body, 0.12));
            }
            Leaf(c, cx, cy - ri * 0.6, cx + ri * 0.55, cy - ri * 0.9, ri * 0.16);
            break;
        case Detail::Dimples:
            for (int i = 0; i < 18; ++i) {
                // The seeds' scheme with 18 dots: 5 and 18 share no factor, so the distances
                // differ and run from 0.15 to about 0.81 ri.
                const double a = i * 2.1, d = ri * (0.15 + 0.7 * ((i * 5) % 18) / 18.0);
                Disc(c, cx + std::cos(a) * d, cy + std::sin(a) * d, std::max(0.8, r * 0.03), Darker(body, 0.15));
            }
            Leaf(c, cx, cy - ri * 0.8, cx + ri * 0.45, cy - ri * 0.95, ri * 0.13);
            break;
        case Detail::Face: Face(c, cx, cy + ri * 0.05, ri); break;
        case Detail::StemLeaf:
            Stroke(c, cx, cy - ri * 0.55, cx - ri * 0.05, cy - ri * 0.95, std::max(1.2, r * 0.05), kStem);
            Leaf(c, cx, cy - ri * 0.8, cx + ri * 0.5, cy - ri * 0.92, ri * 0.16);
            Face(c, cx, cy + ri * 0.15, ri * 0.8);
            break;
        case Detail::Blush:
            Disc(c, cx + ri * 0.35, cy + ri * 0.25, ri * 0.35, {255, 150, 80, 70}, ri * 0.2);
            Stroke(c, cx, cy - ri * 0.6, cx + ri * 0.1, cy - ri * 0.95, std::max(1.2, r * 0.04), kStem);
            Face(c, cx, cy + ri * 0.1, ri * 0.85);
            break;
        case Detail::Crown:
            // Five leaves fan out from one base, their tips 0.22 ri apart. The face comes
            // afterwards so that it stays on top.
            for (int i = -2; i <= 2; ++i) Leaf(c, cx, cy - ri * 0.55, cx + i * ri * 0.22, cy - ri * 0.97, ri * 0.1);
            Face(c, cx, cy + ri * 0.15, ri * 0.8);
            break;
        case Detail::Net:
        case Detail::Stripes:
        case Detail::WideStripes:
            Stroke(c, cx, cy - ri * 0.82, cx + ri * 0.08, cy - ri * 0.97, std::max(1.5, r * 0.035), kStem);
            Face(c, cx, cy + ri * 0.1, ri * 0.7);
            break;
    }
    // The soft shine.
    Disc(c, cx - ri * 0.38, cy - ri * 0.42, ri * 0.2, {255, 255, 255, 120}, ri * 0.12);
    Disc(c, cx - ri * 0.5, cy - ri * 0.15, ri * 0.06, {255, 255, 255, 150});
    return c.Png();
}

// The explosion stand-in: a bright flash that fades, a ring that widens and sparks that fly out,
// over six frames.
std::string DrawBoom(int pFrame, int pFrames) {
    constexpr int kSize = 256;
    // t runs from 1/6 to 1 over six frames and is never 0, so the first frame already shows the
    // burst under way.
    const double t = (pFrame + 1.0) / pFrames, cx = kSize / 2.0, cy = kSize / 2.0;
    Canvas c(kSize, kSize);
    // Falls from 221 in the first of six frames to 51 in the last, so the ring and sparks are
    // still faintly visible at the end.
    const auto alpha = static_cast<std::uint8_t>(std::lround(255 * (1 - t * 0.8)));
    // Squared so that the flash fades faster than the rest: 163 in the first of six frames and 0
    // in the last, where the disc is skipped.
    const auto flash = static_cast<std::uint8_t>(std::lround(235 * (1 - t) * (1 - t)));
    Disc(c, cx, cy, 34 + 70 * t, WithAlpha({255, 236, 160}, static_cast<std::uint8_t>(alpha / 2)), 22);
    if (flash > 0) Disc(c, cx, cy, 28 + 40 * t, WithAlpha({255, 255, 236}, flash), 12);
    const double ring = 26 + 94 * t;
    // Taking the absolute distance to the circle and subtracting a half-thickness turns the disc
    // into a ring. At t = 1 the radius is 120 and the half-thickness 4, so its outer edge at 124
    // stays within the canvas' half of 128.
    c.Fill([=](double x, double y) { return std::fabs(Sdf::Circle(x, y, cx, cy, ring)) - (12 - 8 * t); }, WithAlpha({255, 160, 48}, alpha),
           0, 0, kSize, kSize);
    for (int i = 0; i < 12; ++i) {
        // The remainders by 2 and 3 vary where the sparks start and end, so they do not form an
        // even wheel.
        const double a = i * 2 * kPi / 12 + 0.3, d0 = ring * (0.55 + 0.1 * (i % 2)), d1 = ring * (1.05 + 0.12 * (i % 3));
        Stroke(c, cx + std::cos(a) * d0, cy + std::sin(a) * d0, cx + std::cos(a) * d1, cy + std::sin(a) * d1, 5 - 3 * t,
               WithAlpha(i % 2 ? Rgba{255, 250, 220} : Rgba{255, 214, 90}, alpha));
    }
    return c.Png();
}

// The merge sparkle: small four-pointed stars flying out of the new fruit and fading, with a soft
// ring, over a few frames (a burst at the merge's midpoint).
std::string DrawSparkle(int pFrame, int pFrames) {
    constexpr int kSize = 256;
    const double t = (pFrame + 1.0) / pFrames, cx = kSize / 2.0, cy = kSize / 2.0;
    Canvas c(kSize, kSize);
    // With t squared the stars stay bright at first, 248 in the first of six frames, and reach 0
    // in the last, which is fully transparent.
    const auto alpha = static_cast<std::uint8_t>(std::lround(255 * (1 - t * t)));
    const double ring = 70 + 50 * t;
    c.Fill([=](double x, double y) { return std::fabs(Sdf::Circle(x, y, cx, cy, ring)) - (5 - 4 * t); },
           WithAlpha({255, 214, 120}, static_cast<std::uint8_t>(alpha * 0.7)), 0, 0, kSize, kSize, 3);
    for (int i = 0; i < 8; ++i) {
        const double a = i * 2 * kPi / 8 + 0.2, d = ring * (0.95 + 0.15 * (i % 2)), sx = cx + std::cos(a) * d, sy = cy + std::sin(a) * d;
        // Every other star is smaller, and all arms shrink to half their length by the last frame.
        const double arm = (i % 2 ? 10 : 14) * (1 - 0.5 * t);
        const Rgba col = WithAlpha(i % 2 ? Rgba{255, 170, 60} : Rgba{255, 200, 40}, alpha);
        Stroke(c, sx - arm, sy, sx + arm, sy, 2.8, col);
        Stroke(c, sx, sy - arm, sx, sy + arm, 2.8, col);
        Disc(c, sx, sy, 4.5, WithAlpha({255, 250, 225}, alpha));
    }
    return c.Png();
}

// The drop guide: a tall strip of square cells, one soft dot in each. The game cuts it from the
// top in whole cells (the cell's side is the strip's width), so the dots never stretch.
std::string DrawGuide() {
    // 66 cells of 20 pixels make a strip of 20 by 1320.
    constexpr int kCell = 20, kCells = 66;
    Canvas c(kCell, kCell * kCells);
    for (int i = 0; i < kCells; ++i) {
        const double cy = kCell * (i + 0.5);
        // A pale disc under a smaller brown one gives each dot a light rim. With its soft edge the
        // larger one reaches 5.6 pixels from the cell's middle, short of the 10 to the border, so
        // a cut between cells touches no dot.
        Disc(c, kCell / 2.0, cy, 4.6, {255, 255, 255, 170});
        Disc(c, kCell / 2.0, cy, 3.2, {150, 98, 62, 200});
    }
    return c.Png();
}

// The field's backdrop, seen through the whole screen (drawn 8 times larger): a warm vertical
// gradient, light at the top.
std::string DrawBackdrop() {
    constexpr int kW = 90, kH = 160;
    static constexpr Rgba kTop{255, 244, 222}, kBottom{247, 204, 158}; // static: the lambda reads them uncaptured
    Canvas c(kW, kH);
    // The constant distance far below 0 puts every pixel inside the shape, so the gradient paint
    // fills the whole canvas.
    c.Fill([](double, double) { return -1e9; }, [](double, double y) { return Mix(kTop, kBottom, std::clamp(y / kH, 0.0, 1.0)); }, 0, 0, kW,
           kH);
    return c.Png();
}

} // namespace

// Returns how many sprites were saved. With all 11 templates that is 22 fruit pictures, 12 effect
// frames and 5 container parts, 39 in all; without any template it is 17.
int FieldArt::Draw(const std::filesystem::path& pContent, const Save& pSave, const Warn& pWarn) {
    int count = 0;
    int missing = 0;
    for (int k = 1; k <= 11; ++k) {
        const double radius = ReadRadius(pContent / "thing/packed/fruit" / fmt::format("{}.prefab", k));
        if (radius <= 0) {
            ++missing; // no template, no size: that fruit is not drawn
            continue;
        }
        // The radius is in the game's units and is scaled to pixels here, so the sprite's edge
        // matches the collider.
        pSave(fmt::format("thing/packed/fruit/fruit-{}.png", k), DrawFruit(k, radius * kPixelsPerUnit));
        // The main window's small picture of the fruit that comes next, drawn at its size there.
        pSave(fmt::format("ui/modules/mainv/next-fruit-{}.png", k), DrawFruit(k, kNextFruitRadius));
        count += 2;
    }
    if (missing > 0)
        pWarn(fmt::format("{} of the 11 fruit templates are missing in {}; their sprites are not drawn", missing,
                          (pContent / "thing/packed/fruit").string()));
    constexpr int kBoomFrames = 6;
    // The loop also advances count, so a changed frame number keeps the total right.
    for (int f = 0; f < kBoomFrames; ++f, ++count) pSave(fmt::format("thing/packed/fruit/boom-{}.png", f), DrawBoom(f, kBoomFrames));
    constexpr int kSparkleFrames = 6;
    for (int f = 0; f < kSparkleFrames; ++f, ++count)
        pSave(fmt::format("thing/packed/fruit/pop-{}.png", f), DrawSparkle(f, kSparkleFrames));

    // The container: walls and floor with a lighter rim, the dashed top line, the drop guide and
    // the backdrop behind it all.
    {
        Canvas c(40, 256);
        c.RoundRect(0, 0, 40, 256, 8, {196, 132, 82});
        c.RoundRect(4, 0, 14, 256, 4, {236, 184, 128});
        pSave("thing/packed/field/wall.png", c.Png());
        Canvas f(256, 120);
        f.RoundRect(0, 0, 256, 120, 10, {196, 132, 82});
        f.RoundRect(0, 4, 256, 16, 5, {236, 184, 128});
        pSave("thing/packed/field/floor.png", f.Png());
        Canvas line(690, 20);
        // Dashes of 18 pixels start every 30, which makes 23 of them; the last runs from 660 to
        // 678 and leaves the same 12-pixel gap at the end, so copies side by side keep the rhythm.
        for (int x = 0; x < 690; x += 30) line.RoundRect(x, 6, x + 18, 14, 4, {232, 84, 72, 220});
        pSave("thing/packed/field/top-line.png", line.Png());
        pSave("thing/packed/field/guide.png", DrawGuide());
        pSave("thing/packed/field/backdrop.png", DrawBackdrop());
        // Matches the five saves in this block and has to change with them.
        count += 5;
    }
    return count;
}

} // namespace LorqTool
