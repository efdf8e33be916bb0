/*
 * Maps blend modes to names and back, and duplicates materials.
 */
#include "engine/render/Material.h"

namespace Eng {

std::string_view BlendModeName(BlendMode pMode) {
    switch (pMode) {
        case BlendMode::Alpha: return "alpha";
        case BlendMode::Additive: return "additive";
        case BlendMode::Multiply: return "multiply";
        case BlendMode::None: return "none";
    }
    return "alpha";
}

// Compares against BlendModeName, so both directions share one spelling; a new mode must also be
// added to this list.
std::optional<BlendMode> ParseBlendMode(std::string_view pName) {
    for (BlendMode mode : {BlendMode::Alpha, BlendMode::Additive, BlendMode::Multiply, BlendMode::None})
        if (BlendModeName(mode) == pName) return mode;
    return std::nullopt;
}

// The copy shares the texture with the original, but its other fields are independent.
std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>(name);
    copy->blendMode = blendMode;
    copy->color = color;
    copy->mainTexture = mainTexture;
    return copy;
}

} // namespace Eng
