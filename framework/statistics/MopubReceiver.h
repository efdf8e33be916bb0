/*
 * Answers rewarded-video callbacks with static methods whose bodies are empty, so a call compiles,
 * needs no instance and changes nothing.
 */
#pragma once
#include <string>

namespace Lorq::Module::Statistic {

// Rewarded-video hooks of a retired mediation network; kept for callers, they do nothing.
class MopubReceiver {
public:
    static void Init() {}
    static void OnRewardedVideoLoadedEvent(const std::string&) {}
    static void OnRewardedVideoFailedEvent(const std::string&, const std::string&) {}
    static void OnRewardedVideoFailedToPlayEvent(const std::string&, const std::string&) {}
    static void OnRewardedVideoShownEvent(const std::string&) {}
    static void OnRewardedVideoClosedEvent(const std::string&) {}
    // The parameters are unnamed since no body reads them; their types still fix what a caller
    // must pass.
    static void OnRewardedVideoReceivedRewardEvent(const std::string&, const std::string&, float) {}
    static void OnRewardedVideoClickedEvent(const std::string&) {}
    static void OnRewardedVideoLeavingApplicationEvent(const std::string&) {}
};

} // namespace Lorq::Module::Statistic
