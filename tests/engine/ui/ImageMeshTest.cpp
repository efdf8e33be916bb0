/*
 * Checks the geometry and pixels that images produce: filled shares, nine-slice borders, borders
 * given by templates, and render textures shown through a raw image. The mesh tests call FillMesh
 * directly and measure the triangles. The pixel tests render the scene and read single points
 * back, with colours chosen so that each region can be told apart. The scene is drawn in units
 * that match screen pixels, so positions in the tests serve as both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/UIComponents.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SceneRenderer.h"
#include "support/EngineHost.h"
#include "support/UiTestScene.h"

namespace {

using namespace Eng;
using LorqTest::UiTestScene;

// Sums half the absolute cross product of each triangle, so the winding does not matter and an
// empty mesh gives 0. Overlapping triangles count twice, which makes a doubled piece show up as
// too much area. The triangle (0, 0), (200, 0), (0, 100) gives 200 x 100 / 2 = 10000.
float MeshArea(const VertexHelper& pVh) {
    float area = 0;
    const auto& v = pVh.vertices();
    const auto& idx = pVh.indices();
    // Written as i + 2 < size because size - 2 would wrap round for an empty index list.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

TEST(ImageMeshTest, FilledImagesCoverTheirShareOfTheRectangle) {
    LorqTest::EngineHost host;
    UiTestScene ui;
    Image* img = UiTestScene::PlaceImage("Bar", ui.root, 0, 0, 200, 100);
    img->rectTransform()->SetPivot({0.5f, 0.5f}); // local rectangle -100..100 x -50..50
    img->type = Image::Type::Filled;
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        float amount;
        float area;
        Vector2 inside; // a point of the rectangle the fill must cover
    };
    // The rectangle's area is 200 x 100 = 20000 and the expected area is the fill amount times
    // that. The radial amounts are whole quarter turns, each sweeping one 100 x 50 quadrant of
    // 5000. Area alone would not tell left from right, so the inside point checks which side was
    // filled.
    const Case cases[] = {
        {"horizontal from the left", Image::FillMethod::Horizontal, 0, 0.25f, 5000, {-90, 0}},
        {"horizontal from the right", Image::FillMethod::Horizontal, 1, 0.25f, 5000, {90, 0}},
        {"vertical from the top", Image::FillMethod::Vertical, 1, 0.5f, 10000, {0, 40}},
        {"radial, a quarter clockwise from the top", Image::FillMethod::Radial360, 2, 0.25f, 5000, {50, 25}},
        {"radial, past two corners", Image::FillMethod::Radial360, 0, 0.75f, 15000, {-50, 25}},
        {"radial, full", Image::FillMethod::Radial360, 0, 1.0f, 20000, {90, 40}},
        {"empty", Image::FillMethod::Radial360, 0, 0.0f, 0, {}},
    };
    // One helper serves all the cases, so FillMesh has to replace the earlier mesh; if it added to
    // it, the areas would pile up and the empty case would not measure 0.
    VertexHelper vh;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        img->FillMesh(vh);
        EXPECT_NEAR(MeshArea(vh), c.area, 1.0f);
        // An empty fill has no point to cover and no vertices worth checking.
        if (c.area <= 0) continue;
        // The covering triangle's texture coordinates follow its position.
        bool covered = false;
        const auto& v = vh.vertices();
        const auto& idx = vh.indices();
        for (std::size_t i = 0; i + 2 < idx.size() && !covered; i += 3) {
            const Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, d = v[idx[i + 2]].position, p = c.inside;
            // Each value tells which side of one edge the point lies on. Three values of one sign
            // put the point inside for either winding, and zero counts as inside. For the corners
            // (-100, -50), (-50, 50), (-100, 50) and the point (-90, 0) they are 1500, 2500 and
            // 1000, so it is covered.
            const float s1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            const float s2 = (d.x - b.x) * (p.y - b.y) - (d.y - b.y) * (p.x - b.x);
            const float s3 = (a.x - d.x) * (p.y - d.y) - (a.y - d.y) * (p.x - d.x);
            covered = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
        }
        EXPECT_TRUE(covered);
        for (const UIVertex& vertex : v) {
            // The texture stays fixed to the whole rectangle and the fill cuts it off, rather than
            // squeezing it into the filled part. A vertex at x = -50 must have u = 50 / 200 =
            // 0.25.
            EXPECT_NEAR(vertex.uv.x, (vertex.position.x + 100) / 200, 1e-4f);
            EXPECT_NEAR(vertex.uv.y, (vertex.position.y + 50) / 100, 1e-4f);
        }
    }
}

// A 30 x 30 texture whose 10-pixel border is blue in the corners and red along the edges, with a
// green centre: what a nine-slice keeps and what it stretches tell apart by colour.
std::shared_ptr<Texture2D> NineColours() {
    auto tex = std::make_shared<Texture2D>(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // Both flags set means a corner, one means an edge, none means the centre. The border
            // takes pixels 0 to 9 and 20 to 29 on each axis.
            const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
            tex->SetPixel(x, y, edgeX && edgeY ? Color::blue() : edgeX || edgeY ? Color::red() : Color::green());
        }
    tex->Apply();
    return tex;
}

TEST(ImageMeshTest, SlicedImagesKeepTheirCornersAndStretchTheRestOnBothRenderers) {
    LorqTest::EngineHost host;
    UiTestScene ui;
    // At 100 pixels per unit the 10-pixel border stays 10 units wide in the rectangle, which the
    // probes below count on.
    auto sprite = Sprite::Create(NineColours(), {0, 0, 30, 30}, {0.5f, 0.5f}, 100, {10, 10, 10, 10});
    ASSERT_TRUE(sprite && sprite->hasBorder());
    Image* full = UiTestScene::PlaceImage("Panel", ui.root, 100, 100, 300, 200);
    Image* hollow = UiTestScene::PlaceImage("Frame", ui.root, 100, 400, 300, 200);
    for (Image* img : {full, hollow}) {
        img->sprite = sprite;
        img->type = Image::Type::Sliced;
    }
    hollow->fillCenter = false;

    struct Probe {
        int x, y;
        Color32 expected;
    };
    const Color32 blue(0, 0, 255, 255), red(255, 0, 0, 255), green(0, 255, 0, 255);
    // The points also tell slicing from plain stretching. (130, 130) is 30 pixels into the 300 x
    // 200 panel; stretched plainly it would show texture pixel (3, 4.5), a blue corner, while
    // sliced it is past the border and green.
    const Probe probes[] = {
        {105, 105, blue},  {395, 295, blue},                                      // corners keep their 10 pixels
        {250, 105, red},   {105, 200, red},   {395, 200, red},   {250, 295, red}, // edges stretch along their side
        {130, 130, green}, {250, 200, green}, {370, 270, green},                  // the centre both ways
        {250, 405, red},   {105, 405, blue},
    };
    auto check = [&](Renderer& pTarget, const char* pName) {
        SCOPED_TRACE(pName);
        // Each target has to be drawn to before its pixels are read, and both must give the same
        // colours at the same coordinates.
        SceneRenderer::Render(pTarget);
        for (const Probe& p : probes) {
            const auto pixel = pTarget.ReadPixels(p.x, p.y, 1, 1);
            ASSERT_EQ(pixel.size(), 1u);
            EXPECT_EQ(pixel[0], p.expected) << "at " << p.x << ", " << p.y;
        }
        // Without its centre the frame shows what is behind it there.
        const Color32 behind = pTarget.ReadPixels(50, 50, 1, 1).at(0);
        // (50, 50) lies outside both images and gives the background; (250, 500) is the middle of
        // the hollow frame and has to match it.
        EXPECT_EQ(pTarget.ReadPixels(250, 500, 1, 1).at(0), behind);
    };
    check(Renderer::screen(), "headless");
    WindowRenderer window("Lorq test", 720, 1280, 360, 640);
    // The headless check has already run by now, so a machine that cannot open a window still
    // tests that half before the skip ends the test.
    if (!window.valid()) GTEST_SKIP() << "no window on this video driver: " << SDL_GetError();
    check(window, "window");
}

TEST(ImageMeshTest, SlicedImagesShrinkTheirBordersToFitAndDrawPlainWithoutOne) {
    LorqTest::EngineHost host;
    UiTestScene ui;
    Image* img = UiTestScene::PlaceImage("Small", ui.root, 0, 0, 12, 100);
    img->type = Image::Type::Sliced;
    // A sprite drawn at 200 pixels per unit has a border half as wide in the rectangle.
    struct Case {
        const char* name;
        float ppu;
        Vector4 border;
        float width;
        std::vector<float> xs; // the distinct vertex x, left to right
    };
    // Borders are left, bottom, right, top. In the first case 10 + 20 = 30 has to fit into 12, so
    // both shrink by 0.4 to 4 and 8; they meet at x = 4 and the middle column vanishes. In the
    // second, 200 pixels per unit halves them to 5 and 10, so the right border starts at 100 - 10
    // = 90.
    const Case cases[] = {
        {"borders wider than the rectangle shrink evenly", 100, {10, 10, 20, 10}, 12, {0, 4, 12}},
        {"borders at the sprite's scale", 200, {10, 0, 20, 0}, 100, {0, 5, 90, 100}},
        {"no border draws the plain rectangle", 100, {}, 100, {0, 100}},
    };
    VertexHelper vh;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        img->sprite = Sprite::Create(NineColours(), {0, 0, 30, 30}, {0.5f, 0.5f}, c.ppu, c.border);
        img->rectTransform()->SetSizeDelta({c.width, 100});
        img->FillMesh(vh);
        std::vector<float> xs;
        for (const UIVertex& v : vh.vertices()) xs.push_back(v.position.x);
        // Unique only drops neighbours, so the values are sorted first. The tolerance merges
        // vertices that share a column but differ by rounding, as where the shrunken borders meet.
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end(), [](float a, float b) { return std::abs(a - b) < 1e-3f; }), xs.end());
        // A wrong count ends the test here, before the loop below could index past the shorter
        // list.
        ASSERT_EQ(xs.size(), c.xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-3f);
        // The pieces must add up to the whole rectangle, 1200 for the 12-wide case, so a gap or an
        // overlap between slices shows.
        EXPECT_NEAR(MeshArea(vh), c.width * 100, 0.01f);
    }
}

TEST(ImageMeshTest, TemplatesGiveSpritesABorderAndImagesTheSlicedKind) {
    LorqTest::EngineHost host;
    auto plain = Sprite::Create(NineColours(), {0, 0, 30, 30}, {0.5f, 0.5f});
    UIComponents::SetSpriteResolver([&](const std::string&) { return plain; });
    auto go = ObjectTemplate::Parse("Panel", R"({ "name": "Panel", "rect": { "sizeDelta": [300, 200] },
        "components": [ { "type": "Image", "sprite": "UISprite/common:panel", "imageType": "Sliced",
                          "spriteBorder": [10, 8, 12, 6], "fillCenter": false } ],
        "children": [ { "name": "Video", "components": [ { "type": "RawImage", "uvRect": [0.1, 0.2, 0.5, 0.6] } ] } ] })")
                  ->Instantiate();
    // The negative border is refused when the template is instantiated, not when it is parsed:
    // Parse still returns something to call, and Instantiate gives null.
    auto bad = ObjectTemplate::Parse("Panel", R"({ "name": "Panel",
        "components": [ { "type": "Image", "sprite": "x", "spriteBorder": [10, -1, 0, 0] } ] })")
                   ->Instantiate();
    // The resolver is global and refers to a local variable. It is cleared before the first
    // ASSERT, which could otherwise leave the function early with the resolver still set.
    UIComponents::SetSpriteResolver(nullptr);
    ASSERT_NE(go, nullptr);
    auto* img = go->GetComponent<Image>();
    EXPECT_EQ(img->type, Image::Type::Sliced);
    EXPECT_FALSE(img->fillCenter);
    EXPECT_EQ(img->sprite->border(), (Vector4{10, 8, 12, 6}));
    EXPECT_FALSE(plain->hasBorder()); // the shared sprite is left as it was
    // The image gets a sprite of its own carrying the border, but the texture behind it is still
    // shared.
    EXPECT_EQ(img->sprite->texture(), plain->texture());
    const Rect uv = go->transform()->Find("Video")->gameObject()->GetComponent<RawImage>()->uvRect;
    EXPECT_EQ(uv, Rect(0.1f, 0.2f, 0.5f, 0.6f));
    EXPECT_EQ(bad, nullptr);
    // The host collects reported errors; the list must not be empty before its last entry is read.
    ASSERT_FALSE(host.errors.empty());
    EXPECT_NE(host.errors.back().find("spriteBorder"), std::string::npos);
}

TEST(ImageMeshTest, RawImageShowsWhatARenderTextureHolds) {
    LorqTest::EngineHost host;
    UiTestScene ui;
    auto target = std::make_shared<RenderTexture>(64, 32);
    target->renderer().Clear({0, 0, 255, 255});
    target->renderer().FillRect({0, 0, 32, 32}, {255, 0, 0, 255}); // left half red
    RawImage* raw = UiTestScene::Place("Video", ui.root, 100, 100, 128, 64)->gameObject()->AddComponent<RawImage>().get();
    raw->renderTexture = target;
    host.Frame();
    Renderer& screen = Renderer::screen();
    // Only the success of writing the file is tested; the colours are read from the renderer
    // itself.
    ASSERT_TRUE(screen.Screenshot((host.persistentDir() / "raw.png").string()));
    // The 64 x 32 target is shown at twice its size from (100, 100). Screen point (110, 130) is
    // therefore target point (5, 15) in the red half, and (220, 130) is (60, 15) in the blue half.
    EXPECT_EQ(screen.ReadPixels(110, 130, 1, 1).at(0), Color32(255, 0, 0, 255));
    EXPECT_EQ(screen.ReadPixels(220, 130, 1, 1).at(0), Color32(0, 0, 255, 255));
    // The lower row of the target stays at the bottom.
    target->renderer().FillRect({32, 0, 32, 4}, {0, 255, 0, 255});
    // The texture is not assigned again: a new frame alone has to show what was drawn into the
    // target since the last one.
    host.Frame();
    ASSERT_TRUE(screen.Screenshot((host.persistentDir() / "raw.png").string()));
    // The green strip is 4 rows high in the target, so 8 on screen, from y = 100 to 108. y = 102
    // falls inside it and y = 160 well above; a picture shown upside down would fail both.
    EXPECT_EQ(screen.ReadPixels(220, 102, 1, 1).at(0), Color32(0, 255, 0, 255));
    EXPECT_EQ(screen.ReadPixels(220, 160, 1, 1).at(0), Color32(0, 0, 255, 255));
}

} // namespace
