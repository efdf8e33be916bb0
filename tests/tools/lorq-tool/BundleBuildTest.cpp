/*
 * Tests the bundle builder from outside, by running the tool as a separate process on content
 * files and looking at its exit status, its error text and the files it writes. A test puts files
 * under "content" in its temporary folder, runs "bundle build", and either opens the result
 * through the engine's own loaders or searches the captured errors. Two table-driven tests clear
 * content and output before each case, so no case sees the files of another. Paths reach the tool
 * through a shell in single quotes. The tests exist only when the build defines the tool's path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AudioClipAsset.h"
#include "engine/assets/ImageAsset.h"
#include "engine/assets/MaterialAsset.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Texture2D.h"
#include "framework/base/GameConst.h"
#include "framework/persistence/MixTool.h"
#include "framework/resources/AssetSubType.h"
#include "framework/resources/LoadHelper.h"
#include "support/TestFiles.h"
#include "support/TestPng.h"

#ifdef LORQ_TOOL_PATH

namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder and the helpers to fill it, run the tool on it and name
// the bundles that come out.
class BundleBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable string, which then holds the
        // real path.
        std::string tmpl = (fs::temp_directory_path() / "lorq-bundles-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
    }
    void TearDown() override {
        // Loaded bundles are global to the process, so they are dropped before their files are
        // deleted and the next test starts.
        Eng::AssetBundle::UnloadAllAssetBundles(true);
        fs::remove_all(mDir);
    }

    // Returns the tool's exit status and leaves its error output in mErr, replacing that of the
    // run before. The keys file named in the environment is one these tests never create, so a
    // setting of that variable on the machine has no influence.
    int Run(const std::string& pArgs) {
        std::string cmd = "LORQ_KEYS_FILE='" + (mDir / "none.json").string() + "' '" LORQ_TOOL_PATH "' " + pArgs + " >'" +
            (mDir / "out").string() + "' 2>'" + (mDir / "err").string() + "'";
        int raw = std::system(cmd.c_str());
        mErr = LorqTest::ReadFile(mDir / "err");
        // The raw value is a wait status, not an exit code: exit 1 arrives as 256 on Linux. A tool
        // killed by a signal gives -1 or, through the shell, 128 plus the signal, so a crash is
        // never taken for the 1 of a refusal.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    // Creates the folders on the way and overwrites an existing file. The stream is a temporary,
    // so the file is flushed and closed before the next statement can run the tool.
    void Put(const std::string& pRel, const std::string& pBytes) {
        fs::create_directories((mDir / "content" / pRel).parent_path());
        std::ofstream(mDir / "content" / pRel, std::ios::binary) << pBytes;
    }
    std::string Bundle(Lorq::AssetSubType pType, const std::string& pModule) { return Lorq::LoadHelper::GetAbFullName(pType, pModule); }

    fs::path mDir;
    std::string mErr;
};

// The generated game content packs into the catalogue's bundles, the same bytes every time, and
// every bundle opens and loads through the engine.
TEST_F(BundleBuildTest, GeneratedContentPacksDeterministically) {
    using S = Lorq::AssetSubType;
    // The fruit sprites take their size from the templates' circle colliders.
    for (int k = 1; k <= 11; ++k)
        Put("thing/packed/fruit/" + std::to_string(k) + ".prefab",
            fmt::format(R"({{"components":[{{"type":"CircleCollider2D","radius":{}}}]}})", 0.25 + 0.125 * k));
    // Generating comes after the templates above, since it reads their radii to size the fruit
    // sprites.
    ASSERT_EQ(Run("content generate '" + (mDir / "content").string() + "'"), 0) << mErr;
    // These two files are added to the generated content to give the manifest known dependencies,
    // one from a window and one from the map, which are checked further down.
    Put("ui/modules/rank/RankView.prefab", R"({"dependencies":["UISprite/common"],"children":[{"name":"Icon"}]})");
    Put("map/scenes/main.scene", R"({"dependencies":["Thing/field"],"roots":[]})");
    ASSERT_EQ(Run("bundle build '" + (mDir / "content").string() + "' '" + (mDir / "res1").string() + "'"), 0) << mErr;
    // The same content is built a second time into another folder, so a difference between the two
    // can come only from the build itself.
    ASSERT_EQ(Run("bundle build '" + (mDir / "content").string() + "' '" + (mDir / "res2").string() + "'"), 0) << mErr;

    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(mDir / "res1")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    // The file name is printed with a mismatch, which tells which bundle is not reproducible.
    for (const auto& n : names) EXPECT_EQ(LorqTest::ReadFile(mDir / "res1" / n), LorqTest::ReadFile(mDir / "res2" / n)) << n;

    auto open = [&](const std::string& pFile) { return Eng::AssetBundle::LoadFromFile((mDir / "res1" / pFile).string(), 0, 43); };
    auto rank = open(Bundle(S::UIModule, "rank"));
    ASSERT_TRUE(rank);
    for (int i = 1; i <= 20; ++i) EXPECT_TRUE(rank->LoadAsset<Eng::ImageAsset>("team-icon-" + std::to_string(i))) << i;
    auto fruit = open(Bundle(S::Thing, "fruit"));
    ASSERT_TRUE(fruit);
    int lastWidth = 0;
    for (int k = 1; k <= 11; ++k) {
        auto image = fruit->LoadAsset<Eng::ImageAsset>("fruit-" + std::to_string(k));
        ASSERT_TRUE(image) << k;
        // A sprite is as wide as the collider's diameter at 100 pixels per unit, rounded up. Kind
        // 1 has radius 0.375 and gives 75 pixels, kind 2 gives 100 and kind 11 gives 325; each
        // step adds 25, which the growth check below relies on.
        EXPECT_EQ(image->width(), static_cast<int>(std::ceil(2 * (0.25 + 0.125 * k) * 100))) << k;
        EXPECT_GT(image->width(), lastWidth);
        lastWidth = image->width();
    }
    auto ui = open(Bundle(S::MusicUI, "any"));
    ASSERT_TRUE(ui);
    for (const char* n : {"tap", "hit", "merge2"}) EXPECT_TRUE(ui->LoadAsset<Eng::AudioClipAsset>(n)) << n;
    EXPECT_TRUE(open(Bundle(S::MusicSkill, "x"))->LoadAsset<Eng::AudioClipAsset>("boom"));
    auto bgm = open(Bundle(S::MusicBg, "bgm.wav"))->LoadAsset<Eng::AudioClipAsset>("bgm");
    ASSERT_TRUE(bgm);
    EXPECT_GT(bgm->length(), 1.0f);
    EXPECT_TRUE(open(Bundle(S::UISprite, "common"))->LoadAsset("button-green"));

    auto index = open(Lorq::LoadHelper::PathToAbName("index") + ".mn");
    ASSERT_TRUE(index);
    auto manifest = index->LoadAsset<Eng::AssetBundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(manifest);
    // This count and the 16 lines of the version file below both follow from the content, so a
    // window or module added to the generator changes the two together.
    EXPECT_EQ(manifest->GetAllAssetBundles().size(), 15u); // with the modules of the game's eight windows and the map
    // The whole list is compared, so a surplus dependency fails as well as a missing one.
    EXPECT_EQ(manifest->GetAllDependencies(Bundle(S::UIModule, "rank")), std::vector<std::string>{Bundle(S::UISprite, "common")});
    // A map scene names the bundles its objects draw from, as a template does.
    EXPECT_EQ(manifest->GetAllDependencies(Bundle(S::Map, "main")), std::vector<std::string>{Bundle(S::Thing, "field")});

    // The version file lists every bundle file with its digest and size.
    std::string version = Lorq::MixTool::DecodeBaseStr(
        LorqTest::ReadFile(mDir / "res1" / (Lorq::LoadHelper::EnMixAbName("version_fi") + ".mn")));
    std::istringstream lines(version);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        // The name ends at the first '|' and the size starts after the last, so fields in between
        // may change without touching this test. The name has no extension, hence the ".mn" added
        // for the file lookup.
        const std::string name = line.substr(0, line.find('|'));
        const std::string size = line.substr(line.rfind('|') + 1);
        EXPECT_EQ(std::to_string(fs::file_size(mDir / "res1" / (name + ".mn"))), size) << line;
        ++count;
    }
    EXPECT_EQ(count, 16);
}

// Every case is a small content folder with one fault. The tool must exit with 1, name the fault
// in its error text and leave no output folder behind.
TEST_F(BundleBuildTest, RefusesContentThatBreaksTheRules) {
    // A valid image, so that a case using it can fail only for the fault it is about.
    const std::string png = LorqTest::SolidPng(2, 2, 0x336699FF);
    // The message is a fragment to be found anywhere in the error output, so the wording around it
    // may change.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        const char* message;
    };
    // Some cases need a closer look. "Shop" and "shop" differ only in case and still collide, and
    // a subfolder does not keep two sprites of one name apart. The cycle's message stops at
    // "ui/modules/", so either module may be named first. The nested template has 9000 arrays
    // inside the root object, its component list and one component, which makes the 9003 levels of
    // the message.
    const Case cases[] = {
        {"one bundle name twice", {{"ui/modules/Shop/a.png", png}, {"ui/modules/shop/b.png", png}}, "map to one bundle name"},
        {"two assets of one name", {{"ui/sprites/x/a.png", png}, {"ui/sprites/x/sub/a.png", png}}, "two sprite assets named \"a\""},
        {"one name, two kinds",
         {{"ui/modules/x/a.png", png}, {"ui/modules/x/a.prefab", "{}"}},
         "give two sprite and template assets named \"a\""},
        {"bad module name", {{"ui/sprites/my icons/a.png", png}}, "breaks the catalogue's naming rules"},
        {"dependency cycle",
         {{"ui/modules/a/A.prefab", R"({"dependencies":["UIModule/b"]})"}, {"ui/modules/b/B.prefab", R"({"dependencies":["UIModule/a"]})"}},
         "bundle dependency cycle: ui/modules/"},
        {"unknown dependency",
         {{"ui/modules/a/A.prefab", R"({"dependencies":["UISprite/none"]})"}},
         "names a bundle that no content builds"},
        {"dependency without a module",
         {{"ui/modules/a/A.prefab", R"({"dependencies":["UISprite"]})"}},
         "expected an array of \"SubType/module\" strings"},
        {"image that does not decode", {{"ui/sprites/x/a.png", "PNG? no"}}, "\"ui/sprites/x/a.png\": image \"a\" does not decode"},
        {"clip that does not decode", {{"music/ui/tap.wav", "RIFF"}}, "\"music/ui/tap.wav\": audio clip \"tap\" does not decode"},
        {"malformed template", {{"ui/modules/a/A.prefab", "{"}}, "object template \"A\": malformed JSON"},
        // Deep component data was copied recursively: a stack overflow instead of an error.
        {"deeply nested template",
         {{"ui/modules/a/A.prefab", R"({"components":[{"type":"Note","data":)" + std::string(9000, '[') + std::string(9000, ']') + "}]}"}},
         "object template \"A\": nested 9003 levels deep"},
        {"settings naming no component",
         {{"resources/VelqorSetting.json", R"({"allSetting":[{"name":"Nope"}]})"}},
         "\"resources/VelqorSetting.json\": allSetting[0].name: unknown value \"Nope\""},
        {"malformed resource", {{"resources/other.json", "{"}}, "\"resources/other.json\": malformed JSON"},
        {"material with a bad blend mode",
         {{"thing/packed/fx/glow.mat", R"({"blendMode":"screen"})"}},
         "\"thing/packed/fx/glow.mat\": material \"glow\", field \"blendMode\": expected \"alpha\""},
        {"material naming no image of its bundle",
         {{"thing/packed/fx/glow.mat", R"({"mainTexture":"dot"})"}, {"thing/packed/other/dot.png", png}},
         "\"thing/packed/fx/glow.mat\": field \"mainTexture\": \"dot\" is no image of this bundle"},
    };
    for (const Case& c : cases) {
        fs::remove_all(mDir / "content");
        // The output folder goes too; otherwise one left by an earlier case would spoil the check
        // that nothing was written.
        fs::remove_all(mDir / "res");
        for (const auto& [rel, bytes] : c.files) Put(rel, bytes);
        // Exactly 1 is expected and not just a failure, so the deeply nested case would notice a
        // crash of the tool.
        EXPECT_EQ(Run("bundle build '" + (mDir / "content").string() + "' '" + (mDir / "res").string() + "'"), 1) << c.what;
        EXPECT_NE(mErr.find(c.message), std::string::npos) << c.what << ": " << mErr;
        EXPECT_FALSE(fs::exists(mDir / "res")) << c.what << ": nothing is written";
    }
}

// Thing templates and scenes are read through the component registry as the game reads them:
// the build fails naming the file, the object, the component and the field.
TEST_F(BundleBuildTest, ThingTemplatesAndScenesAreReadAsTheGameReadsThem) {
    // The one image of the fruit bundle. It is stored as fruit-1, which makes "fruit-1" a good
    // sprite name and "fruit-12" and "boom-1" missing ones.
    const std::string png = LorqTest::SolidPng(2, 2, 0x336699FF);
    // A correct component for the cases whose fault lies in the scene.
    const std::string fruit = R"({"type": "FruitItem", "fruitType": 1, "fruitScore": 1})";
    auto thing = [](const std::string& pComponents) { return R"({"name": "1", "tag": "Fruit", "components": [)" + pComponents + "]}"; };
    // The component under test sits on the first child of the second root. That is why the
    // messages place it at roots[1].children[0].components[0] and call the object "MainMap/Field".
    // An empty argument gives a correct scene with no component there.
    auto scene = [](const std::string& pComponents) {
        return R"({"roots": [{"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 6.4}]},
                             {"name": "MainMap", "children": [{"name": "Field", "components": [)" +
            pComponents + "]}]}]}";
    };
    // Each message must be found in the error output, in no particular order. An empty list turns
    // the case round: the build must succeed.
    struct Case {
        const char* what;
        std::string prefab;                // thing/packed/fruit/1.prefab
        std::string map;                   // map/scenes/main.scene
        std::vector<std::string> messages; // empty: it builds
    };
    // The first case proves that the wrappers are correct, so the failures after it come from the
    // changed part. The camera case writes its own scene, because scene() has a fixed camera. In
    // the animation case the first frame exists and the second does not, so the message must carry
    // index 1. The last case spreads three faults over two files and expects all of them with
    // their count, which means the check must not stop at the first.
    const Case cases[] = {
        {"good",
         thing(R"({"type": "SpriteRenderer", "sprite": "Thing/fruit:fruit-1", "sortingOrder": 10},
                         {"type": "CircleCollider2D", "radius": 0.3}, )" +
               fruit),
         scene(R"({"type": "BoxCollider2D", "size": [8, 1]})"),
         {}},
        {"radius not a number",
         thing(R"({"type": "CircleCollider2D", "radius": "big"})"),
         scene(""),
         {R"("thing/packed/fruit/1.prefab": object "1", component "CircleCollider2D" (root.components[0]): "radius" must be a number)"}},
        {"sorting order not a number",
         thing(R"({"type": "SpriteRenderer", "sortingOrder": "x"})"),
         scene(""),
         {R"(component "SpriteRenderer" (root.components[0]): field "sortingOrder": expected an integer)"}},
        {"unknown kind in a template",
         thing(R"({"type": "FruitItemX"})"),
         scene(""),
         {R"("thing/packed/fruit/1.prefab": object "1", component "FruitItemX" (root.components[0]): unknown component type)"}},
        {"unknown kind in a scene",
         thing(fruit),
         scene(R"({"type": "CircleColliderXX"})"),
         {R"("map/scenes/main.scene": object "MainMap/Field", component "CircleColliderXX" (roots[1].children[0].components[0]): unknown component type)"}},
        {"game field of the wrong kind",
         thing(R"({"type": "FruitItem", "fruitType": "1", "fruitScore": 1})"),
         scene(""),
         {R"(component "FruitItem" (root.components[0]): "fruitType" must be a whole number)"}},
        {"camera field of the wrong kind",
         thing(fruit),
         R"({"roots": [{"name": "Cam", "components": [{"type": "Camera", "depth": "front"}]}]})",
         {R"("map/scenes/main.scene": object "Cam", component "Camera" (roots[0].components[0]): "depth" must be a whole number)"}},
        {"sprite the bundle lacks",
         thing(R"({"type": "SpriteRenderer", "sprite": "Thing/fruit:fruit-12"})"),
         scene(""),
         {R"(field "sprite": "Thing/fruit:fruit-12" is no image of the bundle Thing/fruit)"}},
        {"plain sprite name outside a window",
         thing(R"({"type": "SpriteRenderer", "sprite": "fruit-1"})"),
         scene(""),
         {R"(field "sprite": "fruit-1" names no image: outside a window template)"}},
        {"animation frame the bundle lacks",
         thing(R"({"type": "SpriteAnimation", "clips": [{"name": "boom", "sprites": ["Thing/fruit:fruit-1", "Thing/fruit:boom-1"]}]})"),
         scene(""),
         {R"(field "clips[0].sprites[1]": "Thing/fruit:boom-1" is no image)"}},
        {"every fault at once",
         thing(R"({"type": "FruitItemX"}, {"type": "CircleCollider2D", "radius": -1})"),
         scene(R"({"type": "CircleColliderXX"})"),
         {"component \"FruitItemX\"", "\"radius\" must be above 0", "component \"CircleColliderXX\"", "3 faults in templates and scenes"}},
    };
    for (const Case& c : cases) {
        fs::remove_all(mDir / "content");
        fs::remove_all(mDir / "res");
        // The image is written for every case, also those that draw nothing, so a missing bundle
        // cannot be the cause of a failure.
        Put("thing/packed/fruit/fruit-1.png", png);
        Put("thing/packed/fruit/1.prefab", c.prefab);
        Put("map/scenes/main.scene", c.map);
        const int status = Run("bundle build '" + (mDir / "content").string() + "' '" + (mDir / "res").string() + "'");
        // The error text is printed with a mismatch, which shows why the good case failed if it
        // ever does.
        EXPECT_EQ(status, c.messages.empty() ? 0 : 1) << c.what << ": " << mErr;
        for (const std::string& m : c.messages) EXPECT_NE(mErr.find(m), std::string::npos) << c.what << ": " << m << "\n" << mErr;
        if (!c.messages.empty()) {
            EXPECT_FALSE(fs::exists(mDir / "res")) << c.what << ": nothing is written";
        }
    }
}

// content/resources packs into resources.mn beside the bundles, outside the manifest and the
// version file, and loads as the engine's built-in resources.
TEST_F(BundleBuildTest, ResourcesPackIntoTheirOwnBundle) {
    // Read back below and compared as a whole, so packing must keep the text unchanged to the
    // byte.
    const std::string settings = R"({"game":{"gameId":5}})";
    Put("resources/VelqorSetting.json", settings);
    ASSERT_EQ(Run("bundle build '" + (mDir / "content").string() + "' '" + (mDir / "res").string() + "'"), 0) << mErr;
    // The path is global to the process. It is set back right after loading and before the
    // assertion, because a failed ASSERT leaves the test at once and would let later tests look
    // into a deleted folder.
    Eng::Resources::SetBundlePath((mDir / "res" / Eng::Resources::kBundleFile).string());
    auto text = Eng::Resources::LoadText("VelqorSetting");
    Eng::Resources::SetBundlePath("");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), settings);
    for (const auto& entry : fs::directory_iterator(mDir / "res")) {
        const std::string name = entry.path().filename().string();
        // The resource file itself is left out; the raw bytes of the others must not contain the
        // word, which is how the test sees that they do not mention it.
        if (name == Eng::Resources::kBundleFile) continue;
        EXPECT_EQ(LorqTest::ReadFile(entry.path()).find("resources"), std::string::npos) << name;
    }
    // The second build goes into the folder that already holds the first result, the usual case
    // when content is rebuilt in place.
    ASSERT_EQ(Run("bundle build '" + (mDir / "content").string() + "' '" + (mDir / "res").string() + "'"), 0) << mErr;
    EXPECT_TRUE(fs::exists(mDir / "res" / Eng::Resources::kBundleFile)) << "a rebuild keeps it";
}

// A material file packs as a material asset and loads with the image it names.
TEST_F(BundleBuildTest, MaterialPacksAndLoadsWithItsTexture) {
    // The texture is given by asset name, without folder or extension, and is found in the bundle
    // that holds the material.
    Put("thing/packed/fx/glow.mat", R"({"blendMode": "additive", "color": "#FF000080", "mainTexture": "dot"})");
    // Width and height differ, so a texture loaded with the two swapped would fail the width
    // check.
    Put("thing/packed/fx/dot.png", LorqTest::SolidPng(3, 2, 0x336699FF));
    ASSERT_EQ(Run("bundle build '" + (mDir / "content").string() + "' '" + (mDir / "res").string() + "'"), 0) << mErr;
    auto bundle = Eng::AssetBundle::LoadFromFile((mDir / "res" / Bundle(Lorq::AssetSubType::Thing, "fx")).string(), 0,
                                                 Lorq::GameConst::kBundleOffset);
    ASSERT_TRUE(bundle);
    auto asset = bundle->LoadAsset<Eng::MaterialAsset>("glow");
    // The asset and its material are both checked first, as the lines below go through both
    // pointers.
    ASSERT_TRUE(asset && asset->material());
    EXPECT_EQ(asset->material()->blendMode, Eng::BlendMode::Additive);
    // The colour is compared in 8-bit steps: the last two digits of "#FF000080" are the alpha,
    // 0x80 or 128.
    EXPECT_EQ(Eng::Color32(asset->material()->color), Eng::Color32(255, 0, 0, 128));
    ASSERT_TRUE(asset->material()->mainTexture);
    EXPECT_EQ(asset->material()->mainTexture->width(), 3);
    // The pixel value 0x336699FF splits into these four bytes from red to alpha, so this also
    // catches a changed channel order.
    EXPECT_EQ(asset->material()->mainTexture->GetPixel32(0, 0), Eng::Color32(0x33, 0x66, 0x99, 0xFF));
}

} // namespace

#endif
