#pragma once
#include <cstdint>
#include <string_view>

namespace Lorq {

// The twelve layers a window can live on, in four groups of three (Bottom, Middle, Top, Screen).
// The group decides the layer's parent object and depth band, the value the sorting order.
enum class UViewLayer : std::uint16_t {
    Bottom = 1,
    Bottom1 = 2,
    Bottom2 = 3,
    Middle = 4,
    Middle1 = 5,
    Middle2 = 6,
    Top = 7,
    Top1 = 8,
    Top2 = 9,
    Screen = 10,
    Screen1 = 11,
    Screen2 = 12,
};

constexpr std::string_view UViewLayerName(UViewLayer pLayer) {
    constexpr std::string_view kNames[] = {"",    "Bottom", "Bottom1", "Bottom2", "Middle",  "Middle1", "Middle2",
                                           "Top", "Top1",   "Top2",    "Screen",  "Screen1", "Screen2"};
    const auto v = static_cast<unsigned>(pLayer);
    return v >= 1 && v <= 12 ? kNames[v] : std::string_view();
}

} // namespace Lorq
