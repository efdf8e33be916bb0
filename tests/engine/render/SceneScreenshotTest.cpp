#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "support/EngineHost.h"
#include "support/UiTestScene.h"

namespace {

using namespace Eng;
using LorqTest::UiTestScene;

std::shared_ptr<Texture2D> Solid(int pW, int pH, Color pColor) {
    auto t = std::make_shared<Texture2D>(pW, pH);
    std::vector<Color32> pixels(static_cast<std::size_t>(pW) * pH, Color32(pColor));
    t->SetPixels32(pixels);
    t->Apply();
    return t;
}

TEST(SceneScreenshotTest, WorldSpritesThenCanvasesInOrderWithGroupsMasksAndText) {
    LorqTest::EngineHost host;
    auto cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>().get();
    camera->orthographicSize = 6.4f; // 100 pixels a world unit on the 1280-high screen
    camera->backgroundColor = Color::black();

    // A green world sprite of one unit at the origin: 100 x 100 pixels around the screen's middle.
    auto fruit = GameObject::Create("Fruit");
    auto* sprite = fruit->AddComponent<SpriteRenderer>().get();
    sprite->sprite = Sprite::Create(Solid(100, 100, Color::green()), {0, 0, 100, 100}, {0.5f, 0.5f});
    // A hidden one: its layer is not in the camera's culling mask.
    auto hidden = GameObject::Create("Hidden");
    hidden->layer = 3;
    hidden->AddComponent<SpriteRenderer>()->sprite = sprite->sprite;
    hidden->transform()->SetPosition({-3, 0, 0});
    camera->cullingMask = ~(1 << 3);

    UiTestScene ui;
    UiTestScene::PlaceImage("Red", ui.root, 50, 50, 200, 100, Color::red());
    Image* faded = UiTestScene::PlaceImage("Faded", ui.root, 400, 50, 100, 100);
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // A window above, half over the sprite: UI draws after the world.
    auto* window = ui.Window("Window", 500);
    UiTestScene::PlaceImage("Cover", window, 360, 590, 100, 100, Color::blue());
    // A masked strip: only its left 50 pixels show.
    auto* mask = UiTestScene::Place("Mask", ui.root, 50, 300, 50, 50);
    mask->gameObject()->AddComponent<RectMask2D>();
    UiTestScene::PlaceImage("Strip", mask, 0, 0, 200, 50, Color::yellow());
    Text* label = UiTestScene::Place("Label", ui.root, 50, 1000, 620, 200)->gameObject()->AddComponent<Text>().get();
    label->text = "<color=#FFD040>Score</color> 1200";
    label->fontSize = 80;
    label->fontStyle = FontStyle::Bold;
    label->alignment = TextAnchor::MiddleCenter;
    label->gameObject()->AddComponent<Outline>()->effectDistance = {3, -3};

    host.Frame();
    const auto path = host.persistentDir() / "shot.png";
    std::filesystem::create_directories(host.persistentDir());
    ASSERT_TRUE(Renderer::screen().Screenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), {});
    Texture2D shot(1, 1);
    ASSERT_TRUE(shot.LoadImage(png));
    ASSERT_EQ(shot.width(), 720);
    ASSERT_EQ(shot.height(), 1280);
    auto at = [&](int x, int y) { return shot.GetPixel32(x, y); };
    EXPECT_EQ(at(100, 100), Color32(255, 0, 0, 255)); // the red image
    EXPECT_EQ(at(49, 100), Color32(0, 0, 0, 255));    // the camera's background beside it
    EXPECT_EQ(at(320, 600), Color32(0, 255, 0, 255)); // the world sprite
    EXPECT_EQ(at(400, 630), Color32(0, 0, 255, 255)); // the window's image over the sprite
    EXPECT_EQ(at(60, 640), Color32(0, 0, 0, 255));    // the culled sprite is not drawn
    const Color32 grey = at(450, 100);                // white at half alpha over black
    EXPECT_NEAR(grey.r, 128, 2);
    EXPECT_EQ(at(75, 325), Color32(255, 235, 4, 255)); // the strip inside its mask
    EXPECT_EQ(at(150, 325), Color32(0, 0, 0, 255));    // and clipped outside it
    int gold = 0, white = 0, outline = 0;
    for (int y = 1000; y < 1200; ++y)
        for (int x = 50; x < 670; ++x) {
            const Color32 c = at(x, y);
            gold += c.r > 200 && c.g > 150 && c.g < 230 && c.b < 120;
            white += c.r > 240 && c.g > 240 && c.b > 240;
            outline += c.r < 10 && c.g < 10 && c.b < 10;
        }
    EXPECT_GT(gold, 500);  // "Score" in its tag colour
    EXPECT_GT(white, 500); // "1200" in the text's colour
    EXPECT_GT(outline, 0);
    EXPECT_TRUE(host.errors.empty());
}

// The file's extension picks what is written: PNG and JPEG bytes that decode to the frame, and no
// file at all (one error line) for an extension of no image kind.
TEST(SceneScreenshotTest, WritesTheKindItsExtensionNames) {
    LorqTest::EngineHost host;
    UiTestScene ui;
    UiTestScene::PlaceImage("Red", ui.root, 0, 0, 720, 1280, Color::red());
    host.Frame();
    std::filesystem::create_directories(host.persistentDir());
    struct Case {
        const char* file;
        const char* magic; // the format's first bytes; empty: refused
    };
    const Case cases[] = {{"a.png", "\x89PNG"},       {"b.PNG", "\x89PNG"}, {"c.jpg", "\xFF\xD8\xFF"},
                          {"d.jpeg", "\xFF\xD8\xFF"}, {"e.gif", ""},        {"f", ""}};
    for (const Case& c : cases) {
        host.errors.clear();
        const auto path = host.persistentDir() / c.file;
        const bool refused = std::string(c.magic).empty();
        EXPECT_EQ(Renderer::screen().Screenshot(path.string()), !refused) << c.file;
        if (refused) {
            EXPECT_FALSE(std::filesystem::exists(path)) << c.file;
            ASSERT_EQ(host.errors.size(), 1u) << c.file;
            EXPECT_NE(host.errors[0].find(".png, .jpg or .jpeg"), std::string::npos) << host.errors[0];
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_GT(bytes.size(), 4u) << c.file;
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(std::strlen(c.magic))), c.magic) << c.file;
        Texture2D shot(1, 1);
        ASSERT_TRUE(shot.LoadImage(bytes)) << c.file;
        const Color32 middle = shot.GetPixel32(360, 640);
        EXPECT_GT(middle.r, 240) << c.file;
        EXPECT_LT(middle.g, 16) << c.file;
        EXPECT_TRUE(host.errors.empty()) << c.file;
    }
}

} // namespace
