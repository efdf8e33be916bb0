#pragma once
#include <map>
#include <string>

namespace ZK::Fruit::Vimble {

// The game's events, handed to the statistics channels and the SDKs.
class EventReporter {
public:
    // Opens the Appsflyer channel.
    static void InitReporter();
    static void LogEvent(const std::string& pName, const std::map<std::string, std::string>& pEventParameters);
    // "ad_success_video_" + name, "ad_success_full_" + name.
    static void LogVideoSuccess(const std::string& pName);
    static void LogFullSuccess(const std::string& pName);
};

} // namespace ZK::Fruit::Vimble
