/*
 * Ties C++ names to the event strings. The constants are static constexpr pointers to string
 * literals, so they need no instance and stay valid for the whole run. The text on the right is
 * what gets reported, so editing it creates a different event name, while renaming a constant does
 * not affect the reported name.
 */
#pragma once

namespace Lorq::Module::Statistic {

// The framework's standard event names.
struct StatisticEventName {
    static constexpr const char* kGameStart = "game_start";
    static constexpr const char* kGameResume = "game_resume";
    static constexpr const char* kOpenPush = "open_from_push";
    static constexpr const char* kLoginAutoStart = "login_auto_start";
    // The text differs from the constant here: Success is written as "successed".
    static constexpr const char* kLoginAutoSuccess = "login_auto_successed";
    static constexpr const char* kLoginAutoFailed = "login_auto_failed";
    static constexpr const char* kLoginManualStart = "login_manual_start";
    static constexpr const char* kLoginManualSuccess = "login_manual_successed";
    static constexpr const char* kLoginManualFailed = "login_manual_failed";
    static constexpr const char* kRewardedVideoExpired = "rewarded_video_expired";
    static constexpr const char* kRewardedVideoShown = "rewarded_video_shown";
    static constexpr const char* kRewardedVideoClicked = "rewarded_video_clicked";
    static constexpr const char* kRewardedVideoFailedToPlay = "rewarded_video_failed_play";
    static constexpr const char* kRewardedVideoReceivedReward = "rewarded_video_received_reward";
    static constexpr const char* kRewardedVideoClosed = "rewarded_video_closed";
    static constexpr const char* kRewardedVideoLeavingApplication = "rewarded_video_leaving_application";
    static constexpr const char* kDeemUIShow = "deem_ui_show";
    static constexpr const char* kDeemUIClick = "deem_ui_click";
    // Shares no word with its text, so look for score_ui among reported events.
    static constexpr const char* kFeedBack = "score_ui";
};

} // namespace Lorq::Module::Statistic
