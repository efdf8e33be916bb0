#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace Eng {

class Texture2D;

// How drawn pixels combine with what is already in the target.
enum class BlendMode {
    Alpha,    // src * a + dst * (1 - a): the default
    Additive, // src * a + dst: lights, glows
    Multiply, // src * dst + dst * (1 - a): shades and darkens
    None,     // src replaces dst, alpha included
};

std::string_view BlendModeName(BlendMode pMode);
// "alpha", "additive", "multiply" or "none" (case-sensitive); empty when it is none of them.
std::optional<BlendMode> ParseBlendMode(std::string_view pName);

// How a sprite renderer or a UI graphic is drawn: a blend mode, a tint that multiplies the
// drawn colours, and an optional main texture used when the drawn thing has no texture of its
// own. Loaded from bundles (material files, see engine/assets/MaterialAsset.h) or made in code.
class Material : public Object {
public:
    explicit Material(std::string pName = "Material") : Object(std::move(pName)) {}

    BlendMode blendMode = BlendMode::Alpha;
    Color color = Color::white();
    std::shared_ptr<Texture2D> mainTexture;

    std::shared_ptr<Material> Copy() const;
};

} // namespace Eng
