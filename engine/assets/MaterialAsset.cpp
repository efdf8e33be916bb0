/*
 * Turns the JSON text of a material into a MaterialAsset, refusing members it does not know. Parse
 * checks the document, then handles each member by its key; the first bad one ends the parse
 * through Fail, which throws AssetError, so no half-read material gets out. The texture is carried
 * only as a name, and the Material's own mainTexture is left for later.
 */
#include "engine/assets/MaterialAsset.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"

namespace Eng {

namespace {

[[noreturn]] void Fail(const std::string& pName, const std::string& pField, const std::string& pWhy) {
    throw AssetError("material \"" + pName + "\"" + (pField.empty() ? std::string() : ", field \"" + pField + "\"") + ": " + pWhy);
}

Color ParseHexColor(const std::string& pName, const nlohmann::json& pValue) {
    // A value that is not a string becomes empty text, so it ends in the same error as a badly
    // written colour.
    const std::string text = pValue.is_string() ? pValue.get<std::string>() : std::string();
    const std::string_view hex = text.size() > 1 && text[0] == '#' ? std::string_view(text).substr(1) : std::string_view();
    unsigned value = 0;
    auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if ((hex.size() != 6 && hex.size() != 8) || error != std::errc() || end != hex.data() + hex.size())
        Fail(pName, "color", "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    // Six digits get an opaque alpha: "#FFD080" reads as 0xFFD080 and becomes 0xFFD080FF, so both
    // forms unpack alike.
    if (hex.size() == 6) value = (value << 8) | 0xFF;
    return Color(Color32(static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                         static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)));
}

} // namespace

std::shared_ptr<MaterialAsset> MaterialAsset::Parse(const std::string& pName, std::string_view pJson) {
    // With exceptions off, a syntax error gives a discarded value, tested next.
    const nlohmann::json doc = nlohmann::json::parse(pJson, nullptr, false);
    if (doc.is_discarded()) Fail(pName, "", "malformed JSON text");
    if (!doc.is_object()) Fail(pName, "", "expected a JSON object");
    auto material = std::make_shared<Material>(pName);
    std::string texture;
    for (const auto& [key, value] : doc.items()) {
        if (key == "blendMode") {
            const auto mode = value.is_string() ? ParseBlendMode(value.get<std::string>()) : std::nullopt;
            if (!mode) Fail(pName, key, "expected \"alpha\", \"additive\", \"multiply\" or \"none\"");
            material->blendMode = *mode;
        } else if (key == "color") {
            material->color = ParseHexColor(pName, value);
        } else if (key == "mainTexture") {
            // An empty name is refused because empty already means no texture.
            if (!value.is_string() || value.get<std::string>().empty()) Fail(pName, key, "expected the name of an image of the bundle");
            texture = value.get<std::string>();
        } else {
            Fail(pName, key, "unknown field (known: blendMode, color, mainTexture)");
        }
    }
    return std::make_shared<MaterialAsset>(pName, std::move(material), std::move(texture));
}

} // namespace Eng
