#pragma once
#include <array>
#include <string_view>

namespace Eng {

// The built-in render layers by name (GameObject::layer holds the number).
struct LayerMask {
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;

    // -1 for a name that is not a built-in layer.
    static constexpr int NameToLayer(std::string_view pName) {
        constexpr std::array<std::pair<std::string_view, int>, 5> kLayers{
            {{"Default", kDefault}, {"TransparentFX", kTransparentFX}, {"Ignore Raycast", kIgnoreRaycast}, {"Water", kWater}, {"UI", kUI}}};
        for (const auto& [name, layer] : kLayers)
            if (name == pName) return layer;
        return -1;
    }
};

} // namespace Eng
