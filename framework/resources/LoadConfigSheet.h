#pragma once
#include <string_view>

#include "framework/base/ExDictionary.h"
#include "framework/base/ExList.h"
#include "framework/resources/LoadConfigData.h"

namespace Lorq {

// The asset catalogue: one row per sub-type, and the rows of each main type. Filled on first
// access; main thread only.
class LoadConfigSheet {
public:
    static constexpr const char* kFontAsset = "ttf|asset|fontsettings|mat";

    static ExDictionary<AssetSubType, LoadConfigData>& subAsset();
    static ExDictionary<AssetMainType, ExList<LoadConfigData>>& mainAsset();

    // Empties both maps and adds the 14 rows in catalogue order.
    static void InitAssetSheet();
    static void AddAsset(const LoadConfigData& pData);

    // A sub-type without a row raises TvGameException.
    static const LoadConfigData& GetLoadData(AssetSubType pType);
    static const ExList<LoadConfigData>& GetLoadData(AssetMainType pType);
    static BundlePackType GetPackType(AssetSubType pType);

    static bool IsUIModule(AssetSubType pType) { return pType == AssetSubType::UIModule; }
    static bool IsUISprite(AssetSubType pType) { return pType == AssetSubType::UISprite; }
    static bool IsUITexture(AssetSubType pType) { return pType == AssetSubType::UITexture; }
    static bool IsMap(AssetSubType pType) { return pType == AssetSubType::Map; }
    static bool IsSound(AssetSubType pType);
    static bool IsFx(AssetSubType pType);

    // The path ends with "png", "jpg" or "tga".
    static bool IsImg(std::string_view pPath);
    // The extension (dots trimmed) is a substring of kFontAsset; no extension counts as well.
    static bool IsFont(std::string_view pPath);

private:
    static ExDictionary<AssetSubType, LoadConfigData> sSubAsset;
    static ExDictionary<AssetMainType, ExList<LoadConfigData>> sMainAsset;
};

} // namespace Lorq
