#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "support/EngineHost.h"
#include "support/UiTestScene.h"

namespace {

using namespace Eng;
using LorqTest::UiTestScene;

float MeshArea(const VertexHelper& pVh) {
    float area = 0;
    const auto& v = pVh.vertices();
    const auto& idx = pVh.indices();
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
    img->rectTransform()->SetPivot({0.5f, 0.5f});  // local rectangle -100..100 x -50..50
    img->type = Image::Type::Filled;
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        float amount;
        float area;
        Vector2 inside;  // a point of the rectangle the fill must cover
    };
    const Case cases[] = {
        {"horizontal from the left", Image::FillMethod::Horizontal, 0, 0.25f, 5000, {-90, 0}},
        {"horizontal from the right", Image::FillMethod::Horizontal, 1, 0.25f, 5000, {90, 0}},
        {"vertical from the top", Image::FillMethod::Vertical, 1, 0.5f, 10000, {0, 40}},
        {"radial, a quarter clockwise from the top", Image::FillMethod::Radial360, 2, 0.25f, 5000, {50, 25}},
        {"radial, past two corners", Image::FillMethod::Radial360, 0, 0.75f, 15000, {-50, 25}},
        {"radial, full", Image::FillMethod::Radial360, 0, 1.0f, 20000, {90, 40}},
        {"empty", Image::FillMethod::Radial360, 0, 0.0f, 0, {}},
    };
    VertexHelper vh;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        img->FillMesh(vh);
        EXPECT_NEAR(MeshArea(vh), c.area, 1.0f);
        if (c.area <= 0) continue;
        // The covering triangle's texture coordinates follow its position.
        bool covered = false;
        const auto& v = vh.vertices();
        const auto& idx = vh.indices();
        for (std::size_t i = 0; i + 2 < idx.size() && !covered; i += 3) {
            const Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, d = v[idx[i + 2]].position, p = c.inside;
            const float s1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            const float s2 = (d.x - b.x) * (p.y - b.y) - (d.y - b.y) * (p.x - b.x);
            const float s3 = (a.x - d.x) * (p.y - d.y) - (a.y - d.y) * (p.x - d.x);
            covered = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
        }
        EXPECT_TRUE(covered);
        for (const UIVertex& vertex : v) {
            EXPECT_NEAR(vertex.uv.x, (vertex.position.x + 100) / 200, 1e-4f);
            EXPECT_NEAR(vertex.uv.y, (vertex.position.y + 50) / 100, 1e-4f);
        }
    }
}

TEST(ImageMeshTest, RawImageShowsWhatARenderTextureHolds) {
    LorqTest::EngineHost host;
    UiTestScene ui;
    auto target = std::make_shared<RenderTexture>(64, 32);
    target->renderer().Clear({0, 0, 255, 255});
    target->renderer().FillRect({0, 0, 32, 32}, {255, 0, 0, 255});  // left half red
    RawImage* raw = UiTestScene::Place("Video", ui.root, 100, 100, 128, 64)->gameObject()->AddComponent<RawImage>().get();
    raw->renderTexture = target;
    host.Frame();
    Renderer& screen = Renderer::screen();
    ASSERT_TRUE(screen.Screenshot((host.persistentDir() / "raw.png").string()));
    EXPECT_EQ(screen.ReadPixels(110, 130, 1, 1).at(0), Color32(255, 0, 0, 255));
    EXPECT_EQ(screen.ReadPixels(220, 130, 1, 1).at(0), Color32(0, 0, 255, 255));
    // The lower row of the target stays at the bottom.
    target->renderer().FillRect({32, 0, 32, 4}, {0, 255, 0, 255});
    host.Frame();
    ASSERT_TRUE(screen.Screenshot((host.persistentDir() / "raw.png").string()));
    EXPECT_EQ(screen.ReadPixels(220, 102, 1, 1).at(0), Color32(0, 255, 0, 255));
    EXPECT_EQ(screen.ReadPixels(220, 160, 1, 1).at(0), Color32(0, 0, 255, 255));
}

} // namespace
