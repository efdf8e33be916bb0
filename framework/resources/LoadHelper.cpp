/*
 * Turns a sub-type and module name into the file name of the bundle that holds them. GetAbFullName
 * takes the folder from the catalogue row, PathToAbName flattens that path into a lower-case name,
 * EnMixAbName hashes it when mixing is on, and the extension goes on last. The three steps keep
 * their results in static dictionaries, so a change of the catalogue shows in names already asked
 * for only after ClearCache.
 */
#include "framework/resources/LoadHelper.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "framework/base/EditorUtil.h"
#include "framework/base/GameConst.h"
#include "framework/base/TLogger.h"
#include "framework/persistence/AlgorTool.h"
#include "framework/resources/GamePath.h"
#include "framework/resources/LoadConfigSheet.h"
#include "framework/resources/PatchFolder.h"

namespace Lorq {

ExDictionary<std::string, std::string> LoadHelper::sEnxAbDic;
ExDictionary<std::string, std::string> LoadHelper::sAbPathName;
ExDictionary<std::string, std::string> LoadHelper::sAbTypeName;

namespace {

// Joins with one '/' unless the first part already ends with one.
std::string CombinePath(std::string_view pA, std::string_view pB) {
    std::string out(pA);
    if (!out.empty() && out.back() != '/') out += '/';
    out += pB;
    return out;
}

bool IsAllowedNameChar(char c) {
    return std::string_view(LoadHelper::kAllChar).find(c) != std::string_view::npos ||
        std::string_view(LoadHelper::kAllNumber).find(c) != std::string_view::npos || c == '_' || c == '-' || c == '.';
}

// Length of the UTF-8 sequence starting with pLead (1 for stray bytes, so the walk goes on).
std::size_t SequenceLength(unsigned char pLead) {
    // 0xC0, 0xC1 and 0xF5 upwards never begin a valid sequence, so they count as single bytes, as
    // continuation bytes do.
    if (pLead >= 0xF0 && pLead <= 0xF4) return 4;
    if (pLead >= 0xE0 && pLead <= 0xEF) return 3;
    if (pLead >= 0xC2 && pLead <= 0xDF) return 2;
    return 1;
}

} // namespace

std::string LoadHelper::PathToAbName(std::string_view pAssetPath) {
    std::string key(pAssetPath);
    if (const std::string* cached = sAbPathName.Find(key)) return *cached;

    std::string name = key;
    // Cuts from the last '.' on, unless the name already ends with the bundle extension.
    // "Assets/Game/ArtRes/ui/textures/Bg.png" leaves here without ".png" and the loop below makes
    // it "assets_game_artres_ui_textures_bg".
    if (!name.ends_with(GameConst::kAbExtension)) {
        std::size_t dot = name.rfind('.');
        if (dot != std::string::npos && dot > 0) name.resize(dot);
    }
    for (char& c : name) {
        if (c == '\\' || c == '/') c = '_';
        else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // Hashing comes after the flattening, so spellings that differ only in ASCII case or in the
    // slash used lead to one bundle name.
    std::string result = EnMixAbName(name);
    sAbPathName.Set(key, result);
    return result;
}

std::string LoadHelper::EnMixAbName(std::string_view pAbName) {
    std::string key(pAbName);
    if (const std::string* cached = sEnxAbDic.Find(key)) return *cached;
    std::string result = EditorUtil::IsMix ? AlgorTool::Md5(key) : key;
    sEnxAbDic.Set(key, result);
    return result;
}

std::string LoadHelper::AbNameWithExtention(std::string_view pAbName) { return std::string(pAbName) + "." + GameConst::kAbExtension; }

std::string LoadHelper::GetAbFullName(AssetSubType pBundleType, std::string_view pModuleName) {
    std::string key = std::string(pModuleName) + std::string(AssetSubTypeName(pBundleType));
    if (const std::string* cached = sAbTypeName.Find(key)) return *cached;

    // A sub-type without a row raises here, before anything is cached for it.
    const LoadConfigData& row = LoadConfigSheet::GetLoadData(pBundleType);
    // MusicUI gives "Assets/Game/ArtRes/music/ui" for whatever module, whereas UITexture with "Bg"
    // gives "Assets/Game/ArtRes/ui/textures/Bg".
    std::string assetPath = row.packType() == BundlePackType::AllFilesInOneBundle ? row.assetPath()
                                                                                  : CombinePath(row.assetPath(), pModuleName);
    std::string result = AbNameWithExtention(PathToAbName(assetPath));
    sAbTypeName.Set(key, result);
    return result;
}

std::string LoadHelper::GetLoadPath(std::string_view pAbNameWithExt) {
    // One answer for every caller: the patch folder's listing of the committed set.
    return PatchFolder::GetLoadPath(pAbNameWithExt);
}

std::string LoadHelper::GetEditorAssetLoadPath(AssetSubType pType, std::string_view pBundleName) {
    return CombinePath(LoadConfigSheet::GetLoadData(pType).assetPath(), pBundleName);
}

void LoadHelper::CheckName(std::string_view pAbName) {
    for (std::size_t i = 0; i < pAbName.size();) {
        // The limit keeps a sequence cut off at the end of the name from reaching past it.
        // Stepping by whole sequences logs a multi-byte character once, not once per byte.
        std::size_t len = std::min(SequenceLength(static_cast<unsigned char>(pAbName[i])), pAbName.size() - i);
        if (len > 1 || !IsAllowedNameChar(pAbName[i]))
            TLogger::Error("文件名字包含特殊字符|" + std::string(pAbName) + "-->" + std::string(pAbName.substr(i, len)) + "|");
        i += len;
    }
}

void LoadHelper::ClearCache() {
    // Cleared together, because sAbTypeName holds names built from the results in the other two.
    sEnxAbDic.Clear();
    sAbPathName.Clear();
    sAbTypeName.Clear();
}

bool LoadHelper::IsBundleFileName(std::string_view pName) {
    const std::string ext = std::string(".") + GameConst::kAbExtension;
    if (!pName.ends_with(ext)) return false;
    std::string_view stem = pName.substr(0, pName.size() - ext.size());
    if constexpr (EditorUtil::IsMix) {
        // Mixed names are MD5 digests, so the stem has to be 32 lower-case hex digits.
        if (stem.size() != 32) return false;
        for (char c : stem)
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
        return true;
    } else {
        // '.' passes the character test below, so these stems have to be refused separately.
        if (stem.empty() || stem == "." || stem == "..") return false;
        for (char c : stem)
            if (!IsAllowedNameChar(c)) return false;
        return true;
    }
}

} // namespace Lorq
