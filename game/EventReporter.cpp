#include "game/EventReporter.h"

namespace ZK::Fruit::Vimble {

void EventReporter::InitReporter() {}

void EventReporter::LogEvent(const std::string& /*pName*/, const std::map<std::string, std::string>& /*pEventParameters*/) {}

void EventReporter::LogVideoSuccess(const std::string& pName) { LogEvent("ad_success_video_" + pName, {}); }

void EventReporter::LogFullSuccess(const std::string& pName) { LogEvent("ad_success_full_" + pName, {}); }

} // namespace ZK::Fruit::Vimble
