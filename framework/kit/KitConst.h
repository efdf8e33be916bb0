#pragma once

namespace Lorq::Kit {

// Preference keys of the player kit. kGameInstallDate and kGameLastCode share one key on purpose:
// the install date written at the first start is replaced by the previous version code whenever
// the version changes.
struct KitConst {
    static constexpr const char* kLastLeaveTime = "tovlin_kit_last_leave_time";
    static constexpr const char* kLastDay = "player_last_day_recode";
    static constexpr const char* kGameInstallCode = "game_install_code";
    static constexpr const char* kGameInstallDate = "game_last_install_code";
    static constexpr const char* kGameLastCode = "game_last_install_code";
    static constexpr const char* kGameCurrentCode = "game_current_install_code";
    static constexpr const char* kGameNewPlayerCode = "game_new_player_code";
};

} // namespace Lorq::Kit
