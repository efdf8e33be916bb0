#pragma once
#include <cstdint>
#include <string_view>

namespace Eng {

// What a bundle table entry holds; the value is stored in the table.
enum class AssetKind : std::uint8_t {
    Template = 1,  // object template (JSON)
    Sprite = 2,    // image (PNG, JPG, TGA) used as a sprite
    Texture = 3,   // image used as a 2D texture
    AudioClip = 4, // WAV, MP3 or OGG
    Text = 5,      // text or raw bytes
    Font = 6,      // TrueType or OpenType font
    Scene = 7,     // scene description (JSON); scene bundles have no loadable assets
    Manifest = 8,  // the bundle manifest (JSON)
    Material = 9,  // a material: blend mode, tint, main texture (JSON)
};

constexpr bool IsValidAssetKind(std::uint8_t pValue) { return pValue >= 1 && pValue <= 9; }

constexpr std::string_view AssetKindName(AssetKind pKind) {
    switch (pKind) {
        case AssetKind::Template: return "template";
        case AssetKind::Sprite: return "sprite";
        case AssetKind::Texture: return "texture";
        case AssetKind::AudioClip: return "audio clip";
        case AssetKind::Text: return "text";
        case AssetKind::Font: return "font";
        case AssetKind::Scene: return "scene";
        case AssetKind::Manifest: return "manifest";
        case AssetKind::Material: return "material";
    }
    return "unknown";
}

} // namespace Eng
