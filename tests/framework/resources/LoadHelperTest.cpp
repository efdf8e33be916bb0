#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "framework/persistence/AlgorTool.h"
#include "framework/persistence/MixTool.h"
#include "framework/resources/GamePath.h"
#include "framework/resources/LoadHelper.h"
#include "framework/resources/PatchFolder.h"

namespace {

namespace fs = std::filesystem;
using Lorq::AssetSubType;
using Lorq::LoadHelper;

// Collects error lines in mErrors for the tests to count. The sink captures this, so it must be
// reset in TearDown, before the fixture object is destroyed; otherwise a later log line would
// write into a dead vector.
class LoadHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name cache is static and outlives a test; clearing it makes the first lookup compute
        // the name instead of returning one left by an earlier test.
        LoadHelper::ClearCache();
        Eng::Log::SetSink([this](Eng::LogLevel pLevel, std::string_view pLine) {
            // emplace_back builds a string from the view, so the stored line does not depend on
            // the logger's buffer.
            if (pLevel == Eng::LogLevel::Error) mErrors.emplace_back(pLine);
        });
    }
    void TearDown() override {
        Eng::Log::ResetSink();
        LoadHelper::ClearCache();
    }
    std::vector<std::string> mErrors;
};

TEST_F(LoadHelperTest, BundleFileNameOfEverySubType) {
    struct Case {
        AssetSubType type;
        const char* module;
        const char* plain;
        const char* file;
    };
    const Case cases[] = {
        {AssetSubType::UIFont, "Shop", "assets_game_artres_ui_font", "5706ab2dbc0a0f93e40198c97e8ed775.mn"},
        {AssetSubType::UITexture, "Bg.Main.png", "assets_game_artres_ui_textures_bg.main", "6b1639a6e8be709ccb30560855ccf71c.mn"},
        {AssetSubType::UISprite, "Common", "assets_game_artres_ui_sprites_common", "5f634a795dbdd539c059e94824d30a80.mn"},
        {AssetSubType::UIModule, "MainV", "assets_game_artres_ui_modules_mainv", "f7a4cdfd6d098af3825c94b3eab5025f.mn"},
        {AssetSubType::MusicBg, "intro.mp3", "assets_game_artres_music_bg_intro", "20db56d2001bf13c8b9a39dee9a2141f.mn"},
        {AssetSubType::MusicEffct, "x", "assets_game_artres_music_effect", "7bc2a0b75b86af109f9f8839288ebe70.mn"},
        {AssetSubType::MusicSkill, "x", "assets_game_artres_music_skill", "908fb13ada127919e81d173e99327e06.mn"},
        {AssetSubType::MusicUI, "x", "assets_game_artres_music_ui", "c02206f5a5b38f372f8d38d3bc13ef8a.mn"},
        {AssetSubType::Charactor, "Hero", "assets_game_artres_charactor_prefabs_hero", "da23a90683dd339c007d6cf0cdcc2f58.mn"},
        {AssetSubType::FxRole, "Boom", "assets_game_artres_fx_role_prefabs_boom", "c00fe680852a4ad9ca5c93576d812767.mn"},
        {AssetSubType::FxScene, "Rain", "assets_game_artres_fx_scene_prefabs_rain", "4b94dbc8135b8e075782056342631041.mn"},
        {AssetSubType::FxUI, "Star", "assets_game_artres_fx_ui_prefabs_star", "2138d59316db40e0dc9144d133801ab9.mn"},
        {AssetSubType::Thing, "Fruit_1", "assets_game_artres_thing_packed_fruit_1", "d8a5a15bb89edcde14957b0e2b13e4d6.mn"},
        {AssetSubType::Map, "main", "assets_game_artres_map_scenes_main", "78c033a640f3bd5b058a68ed4337a299.mn"},
        // A path ending in the letters "mn" keeps its dot and everything after it.
        {AssetSubType::MusicBg, "v1.autumn", "assets_game_artres_music_bg_v1.autumn", "42b2a2f398d8966ade8b735da120db43.mn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        EXPECT_EQ(LoadHelper::GetAbFullName(c.type, c.module), c.file);
        EXPECT_EQ(Lorq::AlgorTool::Md5(c.plain) + ".mn", c.file);
        EXPECT_EQ(LoadHelper::GetAbFullName(c.type, c.module), c.file); // cached answer is the same
    }
    EXPECT_EQ(LoadHelper::PathToAbName("index"), "6a992d5529f459a44fee58c733255e86");
    EXPECT_EQ(LoadHelper::EnMixAbName("version_fi"), "00998c5d044d7f6b241d361eae97e32f");
}

TEST_F(LoadHelperTest, NamingFoldsCaseSeparatorsAndExtensions) {
    EXPECT_EQ(LoadHelper::PathToAbName("Assets\\Game/ArtRes/ui/modules/Shop"),
              LoadHelper::PathToAbName("Assets/Game/ArtRes/ui/modules/shop"));
    EXPECT_EQ(LoadHelper::GetAbFullName(AssetSubType::UIModule, "a.b"), LoadHelper::GetAbFullName(AssetSubType::UIModule, "a"));
    EXPECT_EQ(LoadHelper::GetAbFullName(AssetSubType::UIFont, "a"), LoadHelper::GetAbFullName(AssetSubType::UIFont, "b"));
    EXPECT_NE(LoadHelper::GetAbFullName(AssetSubType::MusicBg, "a"), LoadHelper::GetAbFullName(AssetSubType::MusicBg, "b"));
    EXPECT_EQ(LoadHelper::PathToAbName(".hidden"), Lorq::AlgorTool::Md5(".hidden")); // a leading dot is not cut
    EXPECT_EQ(LoadHelper::PathToAbName("dir.v2/file"), Lorq::AlgorTool::Md5("dir")); // the last dot anywhere
    EXPECT_EQ(Lorq::MixTool::MixString("x"), LoadHelper::EnMixAbName("x"));
    // The same module under two sub-types is cached apart.
    EXPECT_NE(LoadHelper::GetAbFullName(AssetSubType::FxUI, "Star"), LoadHelper::GetAbFullName(AssetSubType::FxRole, "Star"));
    EXPECT_EQ(LoadHelper::GetEditorAssetLoadPath(AssetSubType::UIModule, "MainV"), "Assets/Game/ArtRes/ui/modules/MainV");
}

TEST_F(LoadHelperTest, CheckNameLogsEachForbiddenCharacter) {
    LoadHelper::CheckName("ui_main-1.v2");
    EXPECT_TRUE(mErrors.empty());
    LoadHelper::CheckName("ui_Main#1");
    ASSERT_EQ(mErrors.size(), 2u);
    EXPECT_NE(mErrors[0].find("文件名字包含特殊字符|ui_Main#1-->M|"), std::string::npos) << mErrors[0];
    EXPECT_NE(mErrors[1].find("文件名字包含特殊字符|ui_Main#1-->#|"), std::string::npos) << mErrors[1];
    mErrors.clear();
    LoadHelper::CheckName("a\xc3\xa9/"); // one error for "é", one for '/'
    ASSERT_EQ(mErrors.size(), 2u);
    EXPECT_NE(mErrors[0].find("-->\xc3\xa9|"), std::string::npos);
}

// Adds a private temporary folder holding both the persistent and the streaming root, so the
// lookups run against real files without touching the user's data.
class LoadPathTest : public LoadHelperTest {
protected:
    void SetUp() override {
        LoadHelperTest::SetUp();
        std::string tmpl = (fs::temp_directory_path() / "lorq-res-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the buffer itself, which is why it needs
        // the writable tmpl.data() and why mRoot is taken from tmpl only afterwards.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        mRoot = tmpl;
        Eng::Paths::SetPersistentDataPath((mRoot / "data").string());
        Eng::Paths::SetStreamingAssetsPath((mRoot / "stream").string());
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the global paths stop pointing at the folder before it is
        // deleted, and the base class resets the log sink last.
        Eng::Paths::ResetToDefaults();
        fs::remove_all(mRoot);
        LoadHelperTest::TearDown();
    }
    fs::path mRoot;
};

// One answer for every caller: the patch copy once its set is committed, the built-in file before.
TEST_F(LoadPathTest, ThePatchCopyWinsOnceItsSetIsCommitted) {
    const std::string name = LoadHelper::GetAbFullName(AssetSubType::UIModule, "MainV");
    EXPECT_EQ(LoadHelper::GetLoadPath(name), (mRoot / "stream/res" / name).string());
    // A file that turns up in the folder by other means counts from the next rescan (a start).
    fs::create_directories(mRoot / "data/res");
    std::ofstream(mRoot / "data/res" / name) << "x";
    EXPECT_EQ(LoadHelper::GetLoadPath(name), (mRoot / "stream/res" / name).string());
    fs::remove(mRoot / "data/res" / name);

    std::string error;
    ASSERT_TRUE(Lorq::PatchFolder::Stage(name, "bytes", error)) << error;
    EXPECT_EQ(LoadHelper::GetLoadPath(name), (mRoot / "stream/res" / name).string()) << "staged is not switched";
    const std::string version = LoadHelper::AbNameWithExtention(LoadHelper::EnMixAbName("version_fi"));
    ASSERT_TRUE(Lorq::PatchFolder::Commit({{name, "4b3a6218bb3e3a7303e8a171a60fcf92", 5}}, true, version, "v", error)) << error;
    EXPECT_EQ(LoadHelper::GetLoadPath(name), (mRoot / "data/res" / name).string());
    std::ifstream in(mRoot / "data/res" / name);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "bytes");
    EXPECT_FALSE(fs::exists(mRoot / "data" / Lorq::PatchFolder::kJournalName));
    EXPECT_TRUE(fs::exists(mRoot / "data" / Lorq::PatchFolder::kSetName));
    EXPECT_TRUE(fs::exists(mRoot / "data" / version));
    EXPECT_EQ(Lorq::GamePath::patchTempAssetsPath(), (mRoot / "data/restemp").string());
    EXPECT_TRUE(fs::is_empty(mRoot / "data/restemp"));
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(LoadPathTest, NamesThatCouldLeaveTheFolderAreRefused) {
    const char* badBundles[] = {"../f7a4cdfd6d098af3825c94b3eab5025f.mn",
                                "F7A4CDFD6D098AF3825C94B3EAB5025F.mn",
                                "f7a4cdfd6d098af3825c94b3eab5025f",
                                "f7a4cdfd6d098af3825c94b3eab5025.mn",
                                "/etc/passwd",
                                ""};
    for (const char* name : badBundles) EXPECT_EQ(LoadHelper::GetLoadPath(name), "") << name;
    EXPECT_EQ(mErrors.size(), std::size(badBundles));

    mErrors.clear();
    const char* badFiles[] = {"../x", "a/../../x", "/abs", "a\\b", "", "x\ny"};
    for (const char* f : badFiles) {
        EXPECT_EQ(Lorq::GamePath::GetInterPath(f), "") << f;
        EXPECT_EQ(Lorq::GamePath::GetLocalPath(f), "") << f;
    }
    EXPECT_EQ(mErrors.size(), 2 * std::size(badFiles));
    EXPECT_EQ(Lorq::GamePath::GetPersistDataPath("ilcache/a..b.jss"), (mRoot / "data/ilcache/a..b.jss").string());
}

TEST_F(LoadPathTest, LocalPathPrefersThePersistentCopy) {
    EXPECT_EQ(Lorq::GamePath::GetLocalPath("lang.txt"), (mRoot / "stream/res/lang.txt").string());
    // An ofstream does not create folders, so the data folder must already exist here. The
    // persistent copy lies directly in it, while the streaming copy lies in "res".
    std::ofstream(mRoot / "data/lang.txt") << "x";
    EXPECT_EQ(Lorq::GamePath::GetLocalPath("lang.txt"), (mRoot / "data/lang.txt").string());
}

} // namespace
