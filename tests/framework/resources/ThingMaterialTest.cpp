#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "framework/app/ModuleHub.h"
#include "framework/resources/ThingManager.h"
#include "support/ResourceBundles.h"
#include "support/TestHost.h"
#include "support/TestPng.h"
#include "support/UiTestScene.h"

using namespace Lorq;
using MaterialPtr = std::shared_ptr<Eng::Material>;

namespace {

struct ThingMaterialFixture : ::testing::Test {
    LorqTest::TestHost host;

    // The "fx" thing bundle: a material per blend mode, an orange image and broken materials.
    void SetUp() override {
        LorqTest::WriteManifest();
        Eng::BundleWriter fx(GameConst::kBundleOffset);
        // The colour is packed as red, green, blue, alpha: 0xFF8000FF is the opaque orange (255,
        // 128, 0, 255) read back from the texture later.
        fx.Add("dot", Eng::AssetKind::Sprite, LorqTest::SolidPng(2, 2, 0xFF8000FF));
        // Eight digits carry the alpha last, so the final 80 is 128, about half. Colours with six
        // digits are opaque. mainTexture names another asset of the same bundle.
        fx.Add("glow", Eng::AssetKind::Material, R"({"blendMode":"additive","color":"#FF800080","mainTexture":"dot"})");
        fx.Add("alpha", Eng::AssetKind::Material, R"({"color":"#C8640080"})");
        fx.Add("add", Eng::AssetKind::Material, R"({"blendMode":"additive","color":"#643200"})");
        fx.Add("mul", Eng::AssetKind::Material, R"({"blendMode":"multiply","color":"#80FF00"})");
        fx.Add("none", Eng::AssetKind::Material, R"({"blendMode":"none","color":"#0A141E40"})");
        fx.Add("shade", Eng::AssetKind::Material, R"({"blendMode":"multiply","mainTexture":"dot"})");
        fx.Add("light", Eng::AssetKind::Material, R"({"blendMode":"additive"})");
        // The JSON stops after the colon on purpose, to reach the parser's error and not a field
        // check.
        fx.Add("malformed", Eng::AssetKind::Material, R"({"blendMode":)");
        fx.Add("badmode", Eng::AssetKind::Material, R"({"blendMode":"screen"})");
        fx.Add("badcolour", Eng::AssetKind::Material, R"({"color":"orange"})");
        fx.Add("badfield", Eng::AssetKind::Material, R"({"tint":"#FFFFFF"})");
        fx.Add("notexture", Eng::AssetKind::Material, R"({"mainTexture":"nope"})");
        // Names an asset that exists but is a text, so finding the name is not enough; it has to
        // be an image.
        fx.Add("textexture", Eng::AssetKind::Material, R"({"mainTexture":"about"})");
        fx.Add("about", Eng::AssetKind::Text, "a text, not an image");
        LorqTest::WriteBundle(AssetSubType::Thing, "fx", fx);
    }
    void TearDown() override { Eng::AssetBundle::UnloadAllAssetBundles(true); }

    // Steps frames until the request is answered, so tests can use the result as a plain value.
    // The separate flag is needed because null is a valid answer, given for a missing or broken
    // material.
    MaterialPtr Load(const std::string& pName) {
        MaterialPtr got;
        bool answered = false;
        ModuleHub::Thing()->GetThingMaterial("fx", pName, [&](const MaterialPtr& m) {
            got = m;
            answered = true;
        });
        EXPECT_GE(host.FrameUntil([&] { return answered; }), 0) << pName;
        return got;
    }
};

TEST_F(ThingMaterialFixture, MaterialLoadsWithItsTextureAndConcurrentRequestsShareOneLoad) {
    ThingManager* things = ModuleHub::Thing();
    std::vector<MaterialPtr> got;
    for (int i = 0; i < 2; ++i) things->GetThingMaterial("fx", "glow", [&](const MaterialPtr& m) { got.push_back(m); });
    EXPECT_TRUE(things->IsLoading("fx_glow"));
    ASSERT_GE(host.FrameUntil([&] { return got.size() == 2; }), 0);
    ASSERT_TRUE(got[0]);
    // Both waiters get the same pointer, so a change made through one is seen by the other. Pooled
    // templates behave differently and give each waiter its own instance.
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[0]->name, "glow");
    EXPECT_EQ(got[0]->blendMode, Eng::BlendMode::Additive);
    // Compared as bytes because the material keeps a Color; #FF800080 comes back as (255, 128, 0,
    // 128).
    EXPECT_EQ(Eng::Color32(got[0]->color), Eng::Color32(255, 128, 0, 128));
    ASSERT_TRUE(got[0]->mainTexture);
    EXPECT_EQ(got[0]->mainTexture->name, "dot");
    EXPECT_EQ(got[0]->mainTexture->width(), 2);
    EXPECT_EQ(got[0]->mainTexture->GetPixel32(1, 1), Eng::Color32(255, 128, 0, 255));
    EXPECT_FALSE(things->FindPool("fx_glow"));

    // Kept by the asset manager: answered before the call returns, with the same material.
    MaterialPtr again;
    things->GetThingMaterial("fx", "glow", [&](const MaterialPtr& m) { again = m; });
    EXPECT_EQ(again, got[0]);
    // Asked for as another kind, or a material asked for as a texture: nothing.
    bool noMaterial = false, noTexture = false;
    things->GetThingMaterial("fx", "about", [&](const MaterialPtr& m) { noMaterial = !m; });
    things->GetThingTexture("fx", "glow", [&](const std::shared_ptr<Eng::Texture2D>& t) { noTexture = !t; });
    // Covers both timings, since an answer may come inside the call or in a later frame.
    ASSERT_GE(host.FrameUntil([&] { return noMaterial && noTexture; }), 0);
    // Asking for the wrong kind is answered with null but logs nothing. The streamed front() is
    // evaluated only when the check fails, so it is never called on an empty list.
    EXPECT_TRUE(host.errors.empty()) << host.errors.front();
}

TEST_F(ThingMaterialFixture, MissingOrBrokenMaterialGivesNothingAndOneErrorLine) {
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"absent", "Asset Not Found: \"absent\""},
        {"malformed", "material \"malformed\": malformed JSON"},
        {"badmode", "material \"badmode\", field \"blendMode\": expected \"alpha\", \"additive\", \"multiply\" or \"none\""},
        {"badcolour", "material \"badcolour\", field \"color\": expected a colour"},
        {"badfield", "material \"badfield\", field \"tint\": unknown field"},
        {"notexture", "material \"notexture\", field \"mainTexture\": \"nope\" is no image of the bundle"},
        {"textexture", "material \"textexture\", field \"mainTexture\": \"about\" is no image of the bundle"},
    };
    for (const Case& c : cases) {
        // Clears the lines of the previous case, so that the count below belongs to this material
        // alone.
        host.ClearLog();
        EXPECT_FALSE(Load(c.name)) << c.name;
        // Stops the test before errors[0] is read from an empty list; it also demands a single
        // line for each failure.
        ASSERT_EQ(host.errors.size(), 1u) << c.name;
        EXPECT_NE(host.errors[0].find(c.message), std::string::npos) << c.name << ": " << host.errors[0];
    }
    // The bundle is still good for the materials that read.
    EXPECT_TRUE(Load("alpha"));
}

TEST_F(ThingMaterialFixture, BlendModeAndTintShowInTheScreenshot) {
    auto cameraObject = Eng::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Eng::Camera>().get();
    camera->orthographicSize = 6.4f; // 100 pixels a world unit
    camera->backgroundColor = Eng::Color(Eng::Color32(100, 150, 200, 255));

    // A dark green world sprite in the middle, added to the background.
    auto green = std::make_shared<Eng::Texture2D>(100, 100);
    green->SetPixels32(std::vector<Eng::Color32>(100 * 100, Eng::Color32(0, 100, 0, 255)));
    green->Apply();
    auto* sprite = Eng::GameObject::Create("Light")->AddComponent<Eng::SpriteRenderer>().get();
    sprite->sprite = Eng::Sprite::Create(green, {0, 0, 100, 100}, {0.5f, 0.5f});
    sprite->material = Load("light");

    // White images, one per material, over the background; "shade" draws its own texture.
    LorqTest::UiTestScene ui;
    const char* names[] = {"alpha", "add", "mul", "none", "shade"};
    for (int i = 0; i < 5; ++i)
        LorqTest::UiTestScene::PlaceImage(names[i], ui.root, 20.0f + i * 120, 100, 100, 100)->material = Load(names[i]);
    // A material changes nothing after it: the next image is plain alpha blending.
    LorqTest::UiTestScene::PlaceImage("plain", ui.root, 620, 100, 80, 100, Eng::Color(Eng::Color32(200, 100, 0, 128)));

    const auto path = host.persistentDir() / "materials.png";
    ASSERT_TRUE(Eng::Renderer::screen().Screenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), {});
    Eng::Texture2D shot(1, 1);
    ASSERT_TRUE(shot.LoadImage(png));
    auto near = [&](int x, int y, Eng::Color32 want) {
        const Eng::Color32 got = shot.GetPixel32(x, y);
        const bool close = std::abs(got.r - want.r) <= 2 && std::abs(got.g - want.g) <= 2 && std::abs(got.b - want.b) <= 2 &&
            std::abs(got.a - want.a) <= 2;
        return close ? ::testing::AssertionSuccess()
                     : ::testing::AssertionFailure()
                << "at " << x << "," << y << ": " << int(got.r) << " " << int(got.g) << " " << int(got.b) << " " << int(got.a);
    };
    EXPECT_TRUE(near(70, 150, {150, 125, 100, 255}));  // alpha: half of (200, 100, 0) over the background
    EXPECT_TRUE(near(190, 150, {200, 200, 200, 255})); // additive: (100, 50, 0) added
    EXPECT_TRUE(near(310, 150, {50, 150, 0, 255}));    // multiply by (0.5, 1, 0)
    EXPECT_TRUE(near(430, 150, {10, 20, 30, 64}));     // none: replaced, alpha and all
    EXPECT_TRUE(near(550, 150, {100, 75, 0, 255}));    // the orange texture multiplies the background
    EXPECT_TRUE(near(660, 150, {150, 125, 100, 255})); // plain alpha after the materials
    EXPECT_TRUE(near(360, 640, {100, 250, 200, 255})); // the world sprite added to the background
    EXPECT_TRUE(near(360, 700, {100, 150, 200, 255})); // the background around it
}

} // namespace
