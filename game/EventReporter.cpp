/*
 * Sends named game events on to the SDK manager: the two ad helpers only put a fixed prefix before
 * the name and go through LogEvent with no parameters, while InitReporter opens the Appsflyer
 * channel on the statistics reporter.
 */
#include "game/EventReporter.h"

#include "framework/app/TovlinApp.h"
#include "framework/platform/SdkManager.h"
#include "framework/statistics/EventerArgs.h"
#include "framework/statistics/ReporterManager.h"

namespace ZK::Fruit::Vimble {

void EventReporter::InitReporter() { Lorq::TovlinApp::Reporter()->InitChannel(Lorq::Module::Statistic::EventSendChannel::Appsflyer); }

void EventReporter::LogEvent(const std::string& pName, const std::map<std::string, std::string>& pEventParameters) {
    Lorq::TovlinApp::SDK()->TrackEvent(pName, pEventParameters);
}

void EventReporter::LogVideoSuccess(const std::string& pName) { LogEvent("ad_success_video_" + pName, {}); }

void EventReporter::LogFullSuccess(const std::string& pName) { LogEvent("ad_success_full_" + pName, {}); }

} // namespace ZK::Fruit::Vimble
