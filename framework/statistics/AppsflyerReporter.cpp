#include "framework/statistics/AppsflyerReporter.h"

namespace Lorq::Module::Statistic {

// The SDK manager's statistic adapters are wired in with the platform module.
void AppsflyerReporter::Report(const EventerArgs& pArgs) {
    if (!HasChannel(pArgs.channel, EventSendChannel::Appsflyer)) return;
}

void AppsflyerReporter::ReportPurchase(const std::string&) {}

} // namespace Lorq::Module::Statistic
