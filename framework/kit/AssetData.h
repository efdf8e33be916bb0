#pragma once
#include <cstdint>

#include "engine/json/Json.h"

namespace Lorq::Kit {

enum class PlayerAssetType : std::int32_t { None = 1, Coin = 2, Token = 3, Ticket = 4 };

// One currency: its total and what was gained today.
struct AssetData {
    std::int64_t all = 0;    // current total
    std::int64_t obtain = 0; // today's net change, never below 0
    std::int64_t add = 0;    // today's sum of positive changes

    void OnNewDay();
    // Refuses (false, nothing changes) a change that would make the total negative or overflow.
    bool Add(std::int64_t pAmount);
};
ENG_JSON_FIELDS(AssetData, all, obtain, add)

} // namespace Lorq::Kit
