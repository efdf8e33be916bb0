/*
 * Keeps the asset catalogue in two maps filled from the same rows: one finds a row by sub-type,
 * the other lists the rows of a main type. The accessors take an empty map as the sign that
 * nothing is filled yet and run InitAssetSheet, which fills both. Calling AddAsset before the
 * first access makes the maps non-empty and so prevents that automatic fill.
 */
#include "framework/resources/LoadConfigSheet.h"

#include <string>

namespace Lorq {

ExDictionary<AssetSubType, LoadConfigData> LoadConfigSheet::sSubAsset;
ExDictionary<AssetMainType, ExList<LoadConfigData>> LoadConfigSheet::sMainAsset;

namespace {

// Object templates are JSON files with the ".prefab" extension and scenes ".scene" files in
// this engine; the lists tell the bundle-building tool what to take from each folder.
constexpr const char* kImages = "png|jpg|tga";
constexpr const char* kSounds = "mp3|ogg|wav";

} // namespace

ExDictionary<AssetSubType, LoadConfigData>& LoadConfigSheet::subAsset() {
    if (sSubAsset.Count() == 0) InitAssetSheet();
    return sSubAsset;
}

ExDictionary<AssetMainType, ExList<LoadConfigData>>& LoadConfigSheet::mainAsset() {
    if (sMainAsset.Count() == 0) InitAssetSheet();
    return sMainAsset;
}

void LoadConfigSheet::InitAssetSheet() {
    using M = AssetMainType;
    using S = AssetSubType;
    using P = BundlePackType;
    // Both are emptied because AddAsset replaces a row in sSubAsset but appends to the lists in
    // sMainAsset; a second run would otherwise list the rows twice there.
    sSubAsset.Clear();
    sMainAsset.Clear();
    // The order of these calls is the order within a main type's list: UI gives font, texture,
    // sprite, module.
    AddAsset(LoadConfigData(M::UI, S::UIFont, P::AllFilesInOneBundle, "ui/font", kFontAsset));
    AddAsset(LoadConfigData(M::UI, S::UITexture, P::TopFilesEachBundle, "ui/textures", kImages));
    AddAsset(LoadConfigData(M::UI, S::UISprite, P::DirOfDirInOneBundle, "ui/sprites", "png|jpg|tga|spriteatlas"));
    AddAsset(LoadConfigData(M::UI, S::UIModule, P::DirOfDirInOneBundle, "ui/modules", "prefab|png|jpg|tga"));
    AddAsset(LoadConfigData(M::Music, S::MusicBg, P::TopFilesEachBundle, "music/bg", kSounds));
    AddAsset(LoadConfigData(M::Music, S::MusicEffct, P::AllFilesInOneBundle, "music/effect", kSounds));
    AddAsset(LoadConfigData(M::Music, S::MusicSkill, P::AllFilesInOneBundle, "music/skill", kSounds));
    AddAsset(LoadConfigData(M::Music, S::MusicUI, P::AllFilesInOneBundle, "music/ui", kSounds));
    AddAsset(LoadConfigData(M::Charactor, S::Charactor, P::TopFilesEachBundle, "charactor/prefabs", "prefab"));
    AddAsset(LoadConfigData(M::Fx, S::FxRole, P::TopFilesEachBundle, "fx/role/prefabs", "prefab"));
    AddAsset(LoadConfigData(M::Fx, S::FxScene, P::TopFilesEachBundle, "fx/scene/prefabs", "prefab"));
    AddAsset(LoadConfigData(M::Fx, S::FxUI, P::TopFilesEachBundle, "fx/ui/prefabs", "prefab"));
    AddAsset(
        LoadConfigData(M::Thing, S::Thing, P::DirOfDirInOneBundle, "thing/packed", "prefab|png|jpg|tga|spriteatlas|mat|json|bytes|txt"));
    AddAsset(LoadConfigData(M::Map, S::Map, P::TopFilesEachBundle, "map/scenes", "scene"));
}

void LoadConfigSheet::AddAsset(const LoadConfigData& pData) {
    // Uses the maps directly. Going through subAsset() here would find the map still empty during
    // the first fill and call InitAssetSheet again without end.
    sSubAsset.Set(pData.subType(), pData);
    sMainAsset[pData.mainType()].Add(pData);
}

// The reference points into the map, so it must not be kept across a call of InitAssetSheet, which
// clears it.
const LoadConfigData& LoadConfigSheet::GetLoadData(AssetSubType pType) { return subAsset().At(pType); }

const ExList<LoadConfigData>& LoadConfigSheet::GetLoadData(AssetMainType pType) { return mainAsset().At(pType); }

BundlePackType LoadConfigSheet::GetPackType(AssetSubType pType) { return GetLoadData(pType).packType(); }

// Names the four sub-types of the Music rows by hand; a new sound row needs an entry here as well.
bool LoadConfigSheet::IsSound(AssetSubType pType) {
    return pType == AssetSubType::MusicBg || pType == AssetSubType::MusicSkill || pType == AssetSubType::MusicUI ||
        pType == AssetSubType::MusicEffct;
}

bool LoadConfigSheet::IsFx(AssetSubType pType) {
    return pType == AssetSubType::FxScene || pType == AssetSubType::FxUI || pType == AssetSubType::FxRole;
}

// Compares the bare ending, case included: "a.PNG" is not an image, while "a_png" without a dot
// is.
bool LoadConfigSheet::IsImg(std::string_view pPath) { return pPath.ends_with("png") || pPath.ends_with("jpg") || pPath.ends_with("tga"); }

bool LoadConfigSheet::IsFont(std::string_view pPath) {
    // The extension starts at the last '.' of the last path part; a trailing '.' means none.
    std::size_t sep = pPath.find_last_of("/\\");
    std::string_view name = sep == std::string_view::npos ? pPath : pPath.substr(sep + 1);
    std::size_t dot = name.rfind('.');
    std::string_view ext = (dot == std::string_view::npos || dot + 1 == name.size()) ? std::string_view() : name.substr(dot);
    while (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
    while (!ext.empty() && ext.back() == '.') ext.remove_suffix(1);
    // Searching for an empty view gives position 0 and not npos, which is why a name without an
    // extension counts. Pieces match too: "a.set" gives "set", found inside "asset".
    return std::string_view(kFontAsset).find(ext) != std::string_view::npos;
}

} // namespace Lorq
