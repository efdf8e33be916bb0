#pragma once

namespace Lorq {

// Main category of an asset.
enum class AssetMainType : int {
    Charactor = 1,
    Music = 2,
    Fx = 3,
    Map = 4,
    Thing = 5,
    UI = 6,
};

} // namespace Lorq
