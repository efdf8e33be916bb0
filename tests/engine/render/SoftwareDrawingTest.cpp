// The headless renderer's own drawing against SDL's software renderer: the same calls through
// two real renderers, one drawing everything through SDL, over the same uneven backdrop, must
// land on the same pixels within one step per channel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Texture2D.h"

namespace {

using Eng::Color32;
using Eng::HeadlessRenderer;
using Eng::Rect;
using Eng::Texture2D;
using Eng::UIVertex;

// Size of both targets. Cases that cover everything spell out 96 and 80 themselves, so they have
// to follow any change here.
constexpr int kW = 96, kH = 80;

// The standard fixes mt19937's output for a given seed, so the noise is the same on every
// platform. Each byte is the low eight bits of one draw.
std::vector<std::uint8_t> RandomBytes(std::size_t pCount, unsigned pSeed) {
    std::mt19937 random(pSeed);
    std::vector<std::uint8_t> bytes(pCount);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// Noise with every kind of alpha: fully clear, full, and in between.
std::shared_ptr<Texture2D> NoiseTexture(int pW, int pH, unsigned pSeed, bool pOpaque, Eng::FilterMode pFilter) {
    std::vector<std::uint8_t> bytes = RandomBytes(static_cast<std::size_t>(pW) * pH * 4, pSeed);
    // Steps over the alpha bytes, with a pattern that repeats every 28 bytes, or seven pixels.
    // Pixel 0 (i = 3) becomes 255, pixel 1 (i = 7) becomes 0, pixels 2 to 6 keep their noise, and
    // pixel 7 (i = 31, 31 % 28 = 3) is 255 again.
    for (std::size_t i = 3; i < bytes.size(); i += 4) {
        if (pOpaque || i % 28 == 3) bytes[i] = 255;
        else if (i % 28 == 7) bytes[i] = 0;
    }
    auto texture = Texture2D::FromRGBA(pW, pH, bytes.data());
    texture->filterMode = pFilter;
    return texture;
}

// One set is built per test and handed to both renderers, so a difference in the result cannot
// come from the input. Each texture has its own seed.
struct Textures {
    std::shared_ptr<Texture2D> translucent = NoiseTexture(24, 20, 1, false, Eng::FilterMode::Bilinear);
    std::shared_ptr<Texture2D> opaque = NoiseTexture(24, 20, 2, true, Eng::FilterMode::Bilinear);
    std::shared_ptr<Texture2D> point = NoiseTexture(16, 12, 3, false, Eng::FilterMode::Point);
    std::shared_ptr<Texture2D> atlas = NoiseTexture(64, 64, 4, false, Eng::FilterMode::Bilinear);
};

// Several separate quads in one mesh, as text and sliced images come.
void DrawQuads(Eng::Renderer& pTarget, const Texture2D& pTexture, const std::vector<Rect>& pRects, Color32 pTint) {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    for (const Rect& r : pRects) {
        const int base = static_cast<int>(vertices.size());
        // The coordinates take the middle half of the texture, which on the 64 x 64 atlas is
        // texels 16 to 48, so there are real neighbours beyond every edge.
        vertices.push_back({{r.xMin(), r.yMin()}, pTint, {0.25f, 0.25f}});
        vertices.push_back({{r.xMin(), r.yMax()}, pTint, {0.25f, 0.75f}});
        vertices.push_back({{r.xMax(), r.yMax()}, pTint, {0.75f, 0.75f}});
        vertices.push_back({{r.xMax(), r.yMin()}, pTint, {0.75f, 0.25f}});
        // Indices are shifted by the vertices already present: the second quad has base 4 and
        // becomes 4, 5, 6, 6, 7, 4.
        for (int i : {0, 1, 2, 2, 3, 0}) indices.push_back(base + i);
    }
    pTarget.DrawGeometry(&pTexture, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                         static_cast<int>(indices.size()));
}

// pTexture on a square of side pSide turned by pDegrees about (pX, pY), its corners' colours given.
void DrawTurned(Eng::Renderer& pTarget, const Texture2D& pTexture, float pX, float pY, float pSide, float pDegrees,
                const Color32 pColors[4]) {
    // Corners are turned about the origin and then moved to (pX, pY). At 90 degrees c is 0 and s
    // is 1, so corner (-half, -half) ends at (pX + half, pY - half).
    const float c = std::cos(pDegrees * 3.14159265f / 180), s = std::sin(pDegrees * 3.14159265f / 180), half = pSide / 2;
    const Eng::Vector2 corners[4] = {{-half, -half}, {-half, half}, {half, half}, {half, -half}};
    const Eng::Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    UIVertex quad[4];
    for (int i = 0; i < 4; ++i)
        quad[i] = {{pX + c * corners[i].x - s * corners[i].y, pY + s * corners[i].x + c * corners[i].y}, pColors[i], uvs[i]};
    const int indices[6] = {0, 1, 2, 2, 3, 0};
    pTarget.DrawGeometry(&pTexture, nullptr, quad, 4, indices, 6);
}

// The draw function runs once on each renderer and must issue the same calls both times. The
// renderers live through all cases, so a case that sets a clip or blend mode puts it back before
// it ends.
struct Case {
    const char* name;
    std::function<void(Eng::Renderer&, const Textures&)> draw;
};

const Color32 kWhite{255, 255, 255, 255};
// Red and green are scaled by different amounts, blue is left whole, and the alpha of 170 makes
// even an opaque texture blend.
const Color32 kTint{200, 120, 255, 170};

const Case kCases[] = {
    {"opaque copy",
     [](Eng::Renderer& r, const Textures& t) {
         // Source and target are both 24 x 20, so one texel falls on each pixel and nothing is
         // stretched.
         r.DrawTexture(*t.opaque, {0, 0, 24, 20}, {10, 10, 24, 20});
     }},
    {"translucent copy",
     [](Eng::Renderer& r, const Textures& t) {
         r.DrawTexture(*t.translucent, {0, 0, 24, 20}, {10, 10, 24, 20});
     }},
    {"tinted copy",
     [](Eng::Renderer& r, const Textures& t) {
         r.DrawTexture(*t.translucent, {0, 0, 24, 20}, {10, 10, 24, 20}, kTint);
     }},
    {"tinted opaque copy",
     [](Eng::Renderer& r, const Textures& t) {
         r.DrawTexture(*t.opaque, {0, 0, 24, 20}, {3, 7, 24, 20}, kTint);
     }},
    {"faded copy",
     [](Eng::Renderer& r, const Textures& t) {
         // Only alpha is scaled, to 77/255 or about 30 percent, so an opaque texture has to be
         // blended after all.
         r.DrawTexture(*t.opaque, {0, 0, 24, 20}, {3, 7, 24, 20}, {255, 255, 255, 77});
     }},
    {"bilinear enlarged",
     [](Eng::Renderer& r, const Textures& t) {
         // 77/24 and 61/20 are not whole numbers, so the sample points shift against the texels
         // from pixel to pixel.
         r.DrawTexture(*t.translucent, {0, 0, 24, 20}, {5, 4, 77, 61});
     }},
    {"bilinear shrunk",
     [](Eng::Renderer& r, const Textures& t) {
         r.DrawTexture(*t.atlas, {0, 0, 64, 64}, {5, 4, 37, 23});
     }},
    {"bilinear opaque",
     [](Eng::Renderer& r, const Textures& t) {
         r.DrawTexture(*t.opaque, {0, 0, 24, 20}, {2, 3, 90, 70});
     }},
    {"bilinear tinted",
     [](Eng::Renderer& r, const Textures& t) {
         r.DrawTexture(*t.translucent, {0, 0, 24, 20}, {5, 4, 50, 33}, kTint);
     }},
    {"nearest enlarged",
     [](Eng::Renderer& r, const Textures& t) {
         // 71 pixels for 16 texels is about 4.4 each, so texel widths are uneven and the steps
         // must fall on the same columns in both.
         r.DrawTexture(*t.point, {0, 0, 16, 12}, {5, 4, 71, 50});
     }},
    {"nearest shrunk tinted",
     [](Eng::Renderer& r, const Textures& t) {
         // Sixteen columns go into 11 pixels and twelve rows into 7, so some texels are skipped,
         // and both renderers must skip the same ones.
         r.DrawTexture(*t.point, {0, 0, 16, 12}, {5, 4, 11, 7}, kTint);
     }},
    {"atlas part",
     [](Eng::Renderer& r, const Textures& t) {
         // The part is enlarged exactly three times. The atlas holds noise all around it, so the
         // result depends on how filtering treats the part's border.
         r.DrawTexture(*t.atlas, {13, 21, 17, 9}, {20, 30, 51, 27});
     }},
    {"fractional corner and size",
     [](Eng::Renderer& r, const Textures& t) {
         // The order of rounding matters here. Corner 10.6 and width 30.7 rounded separately give
         // a right edge of 11 + 31 = 42, while the edge itself, 41.3, rounds to 41.
         r.DrawTexture(*t.translucent, {0, 0, 24, 20}, {10.6f, 9.4f, 30.7f, 20.2f});
     }},
    {"thinner than a pixel",
     [](Eng::Renderer& r, const Textures& t) {
         // A width of 0.7 is 0 when cut and 1 when rounded, which decides whether a column appears
         // at all. The second copy also straddles the left edge, from -0.5 to 0.4.
         r.DrawTexture(*t.translucent, {0, 0, 24, 20}, {10.2f, 10, 0.7f, 20});
         r.DrawTexture(*t.opaque, {0, 0, 24, 20}, {-0.5f, 10, 0.9f, 20});
     }},
    {"off every edge",
     [](Eng::Renderer& r, const Textures& t) {
         // The four copies cross the top left, bottom right, bottom left and top right corners in
         // turn. The last two are also stretched, so cutting the target must move the start in the
         // source by the matching fraction.
         r.DrawTexture(*t.translucent, {0, 0, 24, 20}, {-9, -7, 24, 20});
         r.DrawTexture(*t.opaque, {0, 0, 24, 20}, {85, 70, 24, 20});
         r.DrawTexture(*t.translucent, {0, 0, 24, 20}, {-30, 50, 60, 50});
         r.DrawTexture(*t.point, {0, 0, 16, 12}, {70, -10, 40, 30}, kTint);
     }},
    {"far off or not a number",
     [](Eng::Renderer& r, const Textures& t) {
         // These values do not fit a 32-bit int, and converting such a float or a NaN to int is
         // undefined in C++. The first rectangle runs from -3e9 to 3e9 and so still crosses the
         // whole target.
         r.DrawTexture(*t.translucent, {0, 0, 24, 20}, {-3e9f, 10, 6e9f, 20});
         r.DrawTexture(*t.translucent, {0, 0, 24, 20}, {std::nanf(""), 10, 24, 20});
         r.FillRect({10, 10, 1e12f, 20}, {255, 0, 0, 128});
     }},
    {"wholly outside",
     [](Eng::Renderer& r, const Textures& t) {
         r.DrawTexture(*t.translucent, {0, 0, 24, 20}, {200, 10, 24, 20});
     }},
    {"clipped copies",
     [](Eng::Renderer& r, const Textures& t) {
         // The clip covers x 20 to 60 and y 15 to 45. It cuts the first copy at the left and top,
         // and the second at the right and bottom.
         const Rect clip(20, 15, 40, 30);
         r.SetClipRect(&clip);
         r.DrawTexture(*t.translucent, {0, 0, 24, 20}, {10, 10, 24, 20});
         r.DrawTexture(*t.opaque, {0, 0, 24, 20}, {45, 35, 24, 20}, kTint);
         r.SetClipRect(nullptr);
     }},
    {"empty clip hides",
     [](Eng::Renderer& r, const Textures& t) {
         // A clip of zero width is still a clip, unlike nullptr, which lifts clipping.
         const Rect clip(20, 15, 0, 30);
         r.SetClipRect(&clip);
         r.DrawTexture(*t.opaque, {0, 0, 24, 20}, {10, 10, 24, 20});
         r.FillRect({0, 0, 96, 80}, {255, 0, 0, 255});
         r.SetClipRect(nullptr);
     }},
    {"clear, then a copy over everything",
     [](Eng::Renderer& r, const Textures& t) {
         r.Clear({10, 20, 30, 255});
         // Spans x -3 to 97 and y -2 to 88, more than the whole target, so nothing of the clear
         // before it remains.
         r.DrawTexture(*t.opaque, {0, 0, 24, 20}, {-3, -2, 100, 90});
         r.Clear({40, 50, 60, 255});
         r.DrawTexture(*t.translucent, {0, 0, 24, 20}, {0, 0, 96, 80}); // not opaque: the clear shows through
         // The texture is opaque but the tint's alpha is 170, so this copy blends with what lies
         // beneath it.
         r.DrawTexture(*t.opaque, {0, 0, 24, 20}, {0, 0, 96, 80}, kTint);
         r.Clear({70, 80, 90, 255});
         r.DrawTexture(*t.opaque, {0, 0, 24, 20}, {1, 0, 96, 80}); // leaves a column of the clear
         r.Clear({100, 110, 120, 255});
         r.DrawTexture(*t.opaque, {0, 0, 1, 20}, {0, 0, 96, 80}); // a one-column stretch SDL draws, after the clear
     }},
    {"fills",
     [](Eng::Renderer& r, const Textures&) {
         // Alpha takes the values 255, 101, 160 and 0: replace, two blends, and a fill that leaves
         // the target as it was. The third is also wider than the target.
         r.FillRect({4, 5, 30, 20}, {250, 20, 90, 255});
         r.FillRect({20, 15, 50, 40}, {30, 200, 90, 101});
         r.FillRect({-10, 60, 200, 40}, {0, 0, 0, 160});
         r.FillRect({50, 2, 10, 10}, {9, 9, 9, 0});
     }},
    {"fills with fractional corners",
     [](Eng::Renderer& r, const Textures&) {
         for (const Color32 color : {Color32{250, 20, 90, 255}, Color32{30, 200, 90, 101}}) {
             // The opaque pass has its left edge on 3.5, an exact tie for rounding. The
             // translucent pass moves it to 3.8 and the bottom edge from 30.51 to 30.81.
             const float at = color.a == 255 ? 0.0f : 0.3f;
             const UIVertex quad[4] = {{{3.5f + at, 4.49f}, color, {}},
                                       {{3.5f + at, 30.51f + at}, color, {}},
                                       {{40.2f, 30.51f + at}, color, {}},
                                       {{40.2f, 4.49f}, color, {}}};
             const int indices[6] = {0, 1, 2, 2, 3, 0};
             r.DrawGeometry(nullptr, nullptr, quad, 4, indices, 6);
             r.FillRect({50.4f, 20.6f, 20.2f, 10.5f}, color);
             // Spans x -0.6 to 0.1, so it reaches only a tenth of a pixel into the target.
             const UIVertex thin[4] = {
                 {{-0.6f, 50}, color, {}}, {{-0.6f, 70}, color, {}}, {{0.1f, 70}, color, {}}, {{0.1f, 50}, color, {}}};
             r.DrawGeometry(nullptr, nullptr, thin, 4, indices, 6);
         }
     }},
    {"clipped fills",
     [](Eng::Renderer& r, const Textures&) {
         const Rect clip(10, 12, 50, 30);
         r.SetClipRect(&clip);
         // Larger than the clip on all four sides, while the next fill starts inside it and runs
         // out at the right and bottom.
         r.FillRect({0, 0, 96, 80}, {10, 80, 250, 128});
         r.FillRect({30, 20, 60, 60}, {200, 200, 10, 255});
         r.SetClipRect(nullptr);
     }},
    {"replacing fill",
     [](Eng::Renderer& r, const Textures&) {
         // Without blending, the fill stores its colour as it is, alpha 40 included. Compare looks
         // at alpha too, so that value counts.
         r.SetBlendMode(Eng::BlendMode::None);
         r.FillRect({10, 10, 40, 30}, {10, 20, 30, 40});
         r.SetBlendMode(Eng::BlendMode::Alpha);
     }},
    {"mesh of quads with fractional corners",
     [](Eng::Renderer& r, const Textures& t) {
         DrawQuads(r, *t.atlas, {{3.5f, 4.25f, 12, 16}, {17.75f, 4.5f, 13.5f, 16}, {40, 40, 22.4f, 30.6f}}, kTint);
         // The second quad lies one pixel off the first and the texture is translucent, so the
         // order of quads within one mesh shows in the overlap.
         DrawQuads(r, *t.point, {{60, 10, 20, 20}, {61, 11, 20, 20}}, kWhite);
     }},
    {"turned quads",
     [](Eng::Renderer& r, const Textures& t) {
         const Color32 white[4] = {kWhite, kWhite, kWhite, kWhite};
         const Color32 tinted[4] = {kTint, kTint, kTint, kTint};
         // Colour and alpha differ at every corner, so both have to be interpolated across the
         // triangles and then applied to the texture.
         const Color32 mixed[4] = {{255, 0, 0, 255}, {0, 255, 0, 200}, {0, 0, 255, 120}, kWhite};
         DrawTurned(r, *t.translucent, 30.3f, 40.6f, 30, 17, white);
         DrawTurned(r, *t.atlas, 60, 30, 41.5f, -133, tinted);
         DrawTurned(r, *t.opaque, 50, 50, 20, 250, mixed);
         DrawTurned(r, *t.point, 90, 75, 40, 45, white); // partly off the target
     }},
    {"clipped turned quad",
     [](Eng::Renderer& r, const Textures& t) {
         const Color32 white[4] = {kWhite, kWhite, kWhite, kWhite};
         // The clip's corners lie about 18 pixels from the quad's centre at (40, 35), and the
         // turned square reaches at least 20 in every direction. The clip alone therefore bounds
         // what is seen.
         const Rect clip(25, 25, 30, 20);
         r.SetClipRect(&clip);
         DrawTurned(r, *t.atlas, 40, 35, 40, 30, white);
         r.SetClipRect(nullptr);
     }},
    {"SDL's drawing in between keeps the order",
     [](Eng::Renderer& r, const Textures& t) {
         // All of these overlap, and each blend depends on the pixels already there, so a call
         // that lands early or late changes the result.
         r.DrawTexture(*t.opaque, {0, 0, 24, 20}, {10, 10, 48, 40});
         const UIVertex tri[3] = {{{12, 12}, {255, 0, 0, 200}, {}}, {{60, 20}, {0, 255, 0, 200}, {}}, {{30, 70}, {0, 0, 255, 200}, {}}};
         const int indices[3] = {0, 1, 2};
         r.DrawGeometry(nullptr, nullptr, tri, 3, indices, 3);
         r.FillRect({20, 20, 40, 20}, {255, 255, 255, 90});
         r.SetBlendMode(Eng::BlendMode::Additive);
         r.DrawTexture(*t.translucent, {0, 0, 24, 20}, {30, 30, 24, 20});
         // Alpha blending comes back before the last copy, so that copy also has to land on top of
         // the additive one.
         r.SetBlendMode(Eng::BlendMode::Alpha);
         r.DrawTexture(*t.translucent, {0, 0, 24, 20}, {35, 35, 24, 20});
     }},
};

// A pixel counts once however many of its channels differ, and largest is the greatest gap in a
// single channel, on the 0 to 255 scale.
struct Difference {
    int pixels = 0;
    int largest = 0;
};

// Expects surfaces of equal size with four bytes a pixel, since the bounds come from pA alone.
// Callers present both renderers first.
Difference Compare(const HeadlessRenderer& pA, const HeadlessRenderer& pB) {
    Difference d;
    const SDL_Surface* a = pA.surface();
    const SDL_Surface* b = pB.surface();
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w * 4; x += 4) {
            // Rows are stepped by pitch, which counts bytes and may exceed four times the width. x
            // counts bytes already, so it is added unscaled.
            const auto* p = static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch + x;
            const auto* q = static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch + x;
            int most = 0;
            for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(p[c] - q[c]));
            d.pixels += most > 0;
            d.largest = std::max(d.largest, most);
        }
    return d;
}

TEST(SoftwareDrawingTest, DrawsWhatSdlsSoftwareRendererDrawsWithinRounding) {
    const Textures textures;
    // A backdrop of noise with uneven alpha, so that blends meet every kind of target pixel.
    const std::vector<std::uint8_t> backdrop = RandomBytes(static_cast<std::size_t>(kW) * kH * 4, 99);
    HeadlessRenderer sdl(kW, kH, HeadlessRenderer::Drawing::Sdl);
    HeadlessRenderer own(kW, kH, HeadlessRenderer::Drawing::Own);
    ASSERT_TRUE(sdl.valid() && own.valid());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Both targets start each case from the same full backdrop, so nothing drawn by the case
        // before can carry over.
        for (HeadlessRenderer* target : {&sdl, &own}) {
            target->Clear({0, 0, 0, 0});
            ASSERT_TRUE(target->WritePixels(0, 0, kW, kH, backdrop.data()));
            c.draw(*target, textures);
            target->Present();
        }
        const Difference d = Compare(sdl, own);
        EXPECT_LE(d.largest, 1) << d.pixels << " pixels differ";
        // Printed for passing cases too, which shows how many pixels sit at the allowed one step.
        if (d.pixels > 0) std::printf("%-40s %5d pixels differ by at most %d\n", c.name, d.pixels, d.largest);
    }
}

// Stretches drawn frame after frame are sampled once and kept: what they draw stays SDL's, and a
// texture changed afterwards shows its new pixels.
TEST(SoftwareDrawingTest, AKeptStretchDrawsTheSameAndFollowsItsTexture) {
    const Textures textures;
    HeadlessRenderer sdl(kW, kH, HeadlessRenderer::Drawing::Sdl);
    HeadlessRenderer own(kW, kH, HeadlessRenderer::Drawing::Own);
    auto frame = [&](HeadlessRenderer& pTarget) {
        pTarget.Clear({0, 0, 0, 255});
        // Spans x -2 to 98 and y -1 to 82, so this opaque stretch fills the target and the tinted
        // one blends over it.
        pTarget.DrawTexture(*textures.opaque, {0, 0, 24, 20}, {-2, -1, 100, 83});
        pTarget.DrawTexture(*textures.translucent, {0, 0, 24, 20}, {5, 4, 77, 61}, kTint);
        pTarget.Present();
    };
    // Every frame begins with an opaque clear, so a single SDL frame is a fair match for the last
    // of forty.
    for (int i = 0; i < 40; ++i) frame(own);
    frame(sdl);
    // Stricter than the case table above: here not even one step of difference is allowed.
    EXPECT_EQ(Compare(sdl, own).pixels, 0);

    // textures is const, but its shared pointers lead to textures that can still be changed.
    std::vector<Color32> pixels = textures.translucent->GetPixels32();
    // Moves the channels round, so (10, 20, 30) becomes (30, 10, 20). Alpha stays, so only the
    // colours tell old pixels from new. The right side is built in full before c is overwritten.
    for (Color32& c : pixels) c = {c.b, c.r, c.g, c.a};
    textures.translucent->SetPixels32(pixels);
    textures.translucent->Apply();
    // Drawn only once after the change, so the new pixels must show in the very first frame.
    frame(own);
    frame(sdl);
    EXPECT_EQ(Compare(sdl, own).pixels, 0);
}

// The drawing is done in the surface, not by SDL: a clear and a fill show at once in the pixels,
// and nothing SDL queued before them lands on top afterwards.
TEST(SoftwareDrawingTest, ClearsAndFillsLandInOrderWithQueuedDrawing) {
    HeadlessRenderer target(8, 8);
    // The third corner is at y 6 instead of 8, which slopes the bottom edge. Red is used nowhere
    // else, so any red read back would be this quad landing late.
    const UIVertex quad[4] = {
        {{0, 0}, {255, 0, 0, 255}, {}}, {{0, 8}, {255, 0, 0, 255}, {}}, {{8, 6}, {255, 0, 0, 255}, {}}, {{8, 0}, {255, 0, 0, 255}, {}}};
    const int indices[6] = {0, 1, 2, 2, 3, 0};
    target.DrawGeometry(nullptr, nullptr, quad, 4, indices, 6); // not a rectangle: SDL's triangles
    target.Clear({0, 0, 255, 255});
    target.FillRect({0, 0, 4, 8}, {0, 255, 0, 255});
    // Read without a Present before it, so the clear and the fill must already be in the pixels.
    const auto pixels = target.ReadPixels(0, 0, 8, 8);
    ASSERT_EQ(pixels.size(), 64u);
    // The fill is four pixels wide and covers the full height, so index 0 lies under it, while
    // index 7, the last pixel of the same row, shows the clear.
    EXPECT_EQ(pixels[0], Color32(0, 255, 0, 255));
    EXPECT_EQ(pixels[7], Color32(0, 0, 255, 255));
}

} // namespace
