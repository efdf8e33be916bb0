/*
 * Pins down the static asset catalogue: its rows and their order, the lookups by main type and by
 * sub type, and the helpers that classify a sub type or a path. InitAssetSheet builds the sheet
 * the lookups read, so the first test calls it before looking anything up. The extension test
 * constructs a LoadConfigData row directly and works without the sheet.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/base/TvGameException.h"
#include "framework/resources/LoadConfigSheet.h"

namespace {

using Lorq::AssetMainType;
using Lorq::AssetSubType;
using Lorq::BundlePackType;
using Lorq::LoadConfigSheet;

TEST(LoadConfigSheet, CatalogueRowsInOrder) {
    LoadConfigSheet::InitAssetSheet();
    struct Row {
        AssetSubType sub;
        AssetMainType main;
        const char* path;
        BundlePackType pack;
    };
    // Order matters: the loop below compares by position, so a row moved within the catalogue
    // fails even if its content is unchanged.
    const Row rows[] = {
        {AssetSubType::UIFont, AssetMainType::UI, "ui/font", BundlePackType::AllFilesInOneBundle},
        {AssetSubType::UITexture, AssetMainType::UI, "ui/textures", BundlePackType::TopFilesEachBundle},
        {AssetSubType::UISprite, AssetMainType::UI, "ui/sprites", BundlePackType::DirOfDirInOneBundle},
        {AssetSubType::UIModule, AssetMainType::UI, "ui/modules", BundlePackType::DirOfDirInOneBundle},
        {AssetSubType::MusicBg, AssetMainType::Music, "music/bg", BundlePackType::TopFilesEachBundle},
        {AssetSubType::MusicEffct, AssetMainType::Music, "music/effect", BundlePackType::AllFilesInOneBundle},
        {AssetSubType::MusicSkill, AssetMainType::Music, "music/skill", BundlePackType::AllFilesInOneBundle},
        {AssetSubType::MusicUI, AssetMainType::Music, "music/ui", BundlePackType::AllFilesInOneBundle},
        {AssetSubType::Charactor, AssetMainType::Charactor, "charactor/prefabs", BundlePackType::TopFilesEachBundle},
        {AssetSubType::FxRole, AssetMainType::Fx, "fx/role/prefabs", BundlePackType::TopFilesEachBundle},
        {AssetSubType::FxScene, AssetMainType::Fx, "fx/scene/prefabs", BundlePackType::TopFilesEachBundle},
        {AssetSubType::FxUI, AssetMainType::Fx, "fx/ui/prefabs", BundlePackType::TopFilesEachBundle},
        {AssetSubType::Thing, AssetMainType::Thing, "thing/packed", BundlePackType::DirOfDirInOneBundle},
        {AssetSubType::Map, AssetMainType::Map, "map/scenes", BundlePackType::TopFilesEachBundle},
    };
    // A wrong count has to end the test here, because a fifteenth catalogue entry would make the
    // loop read past the end of rows.
    ASSERT_EQ(LoadConfigSheet::subAsset().Count(), 14);
    int i = 0;
    for (const auto& [sub, data] : LoadConfigSheet::subAsset()) {
        const Row& r = rows[i++];
        EXPECT_EQ(sub, r.sub);
        EXPECT_EQ(data.mainType(), r.main);
        EXPECT_EQ(data.path(), r.path);
        EXPECT_EQ(data.assetPath(), std::string("Assets/Game/ArtRes/") + r.path);
        EXPECT_EQ(data.packType(), r.pack);
    }
    const auto& music = LoadConfigSheet::GetLoadData(AssetMainType::Music);
    ASSERT_EQ(music.Count(), 4);
    // Rows of one main type keep their catalogue order, so index 1 is the second Music row, after
    // MusicBg.
    EXPECT_EQ(music[1].subType(), AssetSubType::MusicEffct);
    EXPECT_EQ(LoadConfigSheet::GetLoadData(AssetSubType::UIFont).ext(), (Lorq::ExList<std::string>{"ttf", "asset", "fontsettings", "mat"}));

    LoadConfigSheet::InitAssetSheet(); // rebuilding does not duplicate rows
    EXPECT_EQ(LoadConfigSheet::GetLoadData(AssetMainType::Music).Count(), 4);
    // No row has sub type 99, and the lookup throws instead of handing back a default row.
    EXPECT_THROW(LoadConfigSheet::GetLoadData(static_cast<AssetSubType>(99)), Lorq::TvGameException);
}

TEST(LoadConfigSheet, ExtensionTextKeepsEmptyPieces) {
    // Three bars give four pieces: "a", an empty one between the doubled bars, "b", and an empty
    // one after the last bar.
    Lorq::LoadConfigData row(AssetMainType::UI, AssetSubType::UIFont, BundlePackType::AllFilesInOneBundle, "x", "a||b|");
    EXPECT_EQ(row.ext(), (Lorq::ExList<std::string>{"a", "", "b", ""}));
}

TEST(LoadConfigSheet, Predicates) {
    EXPECT_TRUE(LoadConfigSheet::IsSound(AssetSubType::MusicUI));
    EXPECT_FALSE(LoadConfigSheet::IsSound(AssetSubType::Map));
    EXPECT_TRUE(LoadConfigSheet::IsFx(AssetSubType::FxRole));
    EXPECT_FALSE(LoadConfigSheet::IsFx(AssetSubType::UIModule));
    EXPECT_TRUE(LoadConfigSheet::IsUIModule(AssetSubType::UIModule));
    EXPECT_TRUE(LoadConfigSheet::IsMap(AssetSubType::Map));

    struct PathCase {
        const char* path;
        bool img;
        bool font;
    };
    // The image check is case-sensitive, so "png" passes and "PNG" does not; without a dot the
    // whole text is tested, which is why "jpg" passes. The font check also accepts a path without
    // an extension: "ui/font/noext", the bare trailing dot of "ui/font/a.", and "ui/a.b/c", whose
    // only dot sits in a folder name.
    const PathCase paths[] = {
        {"ui/a.png", true, false},       {"ui/a.tga", true, false},          {"ui/a.PNG", false, false},  {"ui/font/a.ttf", false, true},
        {"ui/font/a.set", false, true},  {"ui/font/noext", false, true},     {"ui/font/a.", false, true}, {"ui/a.b/c", false, true},
        {"ui/font/a.otf", false, false}, {"ui/x.fontsettings", false, true}, {"jpg", true, true},
    };
    for (const PathCase& p : paths) {
        EXPECT_EQ(LoadConfigSheet::IsImg(p.path), p.img) << p.path;
        EXPECT_EQ(LoadConfigSheet::IsFont(p.path), p.font) << p.path;
    }
    EXPECT_EQ(LoadConfigSheet::GetPackType(AssetSubType::UIFont), BundlePackType::AllFilesInOneBundle);
}

} // namespace
