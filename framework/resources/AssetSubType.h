/*
 * Defines the asset kinds and converts them to and from text, where the parser relies on
 * AssetSubTypeName for the spelling, so both directions stay in step.
 */
#pragma once
#include <charconv>
#include <string_view>

namespace Lorq {

// The kinds of asset; every asset request names one.
enum class AssetSubType : int {
    // The values run from 1 to 14 without a gap. TryParseAssetSubType loops over exactly this
    // range, so a new kind needs its bound raised and a case in AssetSubTypeName.
    UIModule = 1,
    UISprite = 2,
    UITexture = 3,
    UIFont = 4,
    Charactor = 5,
    MusicBg = 6,
    MusicSkill = 7,
    MusicUI = 8,
    MusicEffct = 9,
    FxScene = 10,
    FxUI = 11,
    FxRole = 12,
    Map = 13,
    Thing = 14,
};

// The enumeration name ("UIModule"); part of the bundle-name cache key.
constexpr std::string_view AssetSubTypeName(AssetSubType pType) {
    switch (pType) {
        case AssetSubType::UIModule: return "UIModule";
        case AssetSubType::UISprite: return "UISprite";
        case AssetSubType::UITexture: return "UITexture";
        case AssetSubType::UIFont: return "UIFont";
        case AssetSubType::Charactor: return "Charactor";
        case AssetSubType::MusicBg: return "MusicBg";
        case AssetSubType::MusicSkill: return "MusicSkill";
        case AssetSubType::MusicUI: return "MusicUI";
        case AssetSubType::MusicEffct: return "MusicEffct";
        case AssetSubType::FxScene: return "FxScene";
        case AssetSubType::FxUI: return "FxUI";
        case AssetSubType::FxRole: return "FxRole";
        case AssetSubType::Map: return "Map";
        case AssetSubType::Thing: return "Thing";
    }
    return "";
}

// Parses an enumeration name (exact case) or its number.
inline bool TryParseAssetSubType(std::string_view pText, AssetSubType& pOut) {
    int number = 0;
    const char* end = pText.data() + pText.size();
    auto [ptr, ec] = std::from_chars(pText.data(), end, number);
    // The whole text must be a number: "12" gives FxRole, while "12a" stops before the end, is
    // compared as a name and fails.
    const bool isNumber = !pText.empty() && ec == std::errc() && ptr == end;
    for (int v = 1; v <= 14; ++v) {
        auto type = static_cast<AssetSubType>(v);
        if (isNumber ? number == v : pText == AssetSubTypeName(type)) {
            pOut = type;
            return true;
        }
    }
    // Reached for unknown names and for numbers such as 0 or 15; pOut keeps its old value.
    return false;
}

} // namespace Lorq
