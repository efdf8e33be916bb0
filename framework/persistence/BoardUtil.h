#pragma once

namespace Lorq {

// A small new-day and new-player check of its own (separate keys from the kit's board), each
// worked out on first read and fixed for the process. The save manager uses it after loads.
class BoardUtil {
public:
    static constexpr const char* kNewPlayerKey = "game_new_player_code_aa";
    static constexpr const char* kNewDayKey = "game_new_day_code_aa";

    static inline bool sInitNewPlayer = false;
    static inline bool sIsNewPlayer = false;
    static inline bool sInitNewDay = false;
    static inline bool sIsNewDay = false;

    static bool isNewPlayer();
    static bool isNewDay();
    static void Reset();
};

} // namespace Lorq
