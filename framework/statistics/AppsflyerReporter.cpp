#include "framework/statistics/AppsflyerReporter.h"

#include <map>

#include "framework/app/TovlinApp.h"
#include "framework/platform/SdkManager.h"

namespace Lorq::Module::Statistic {

namespace {

IStatisticSdk* Sdk() { return TovlinApp::SDK()->GetEvent(GameSettingNames::Appsflyer); }

} // namespace

void AppsflyerReporter::Report(const EventerArgs& pArgs) {
    if (!HasChannel(pArgs.channel, EventSendChannel::Appsflyer)) return;
    IStatisticSdk* sdk = Sdk();
    if (!sdk) return;
    if (!pArgs.eventValues) {
        sdk->TrackEvent(pArgs.eventName);
        return;
    }
    std::map<std::string, std::string> values;
    for (const auto& [k, v] : *pArgs.eventValues) values[k] = v;
    sdk->TrackEvent(pArgs.eventName, values);
}

void AppsflyerReporter::ReportPurchase(const std::string& pAmount) {
    if (IStatisticSdk* sdk = Sdk()) sdk->TrackPurchase(pAmount);
}

} // namespace Lorq::Module::Statistic
