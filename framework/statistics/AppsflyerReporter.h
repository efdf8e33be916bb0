#pragma once
#include <string>

#include "framework/statistics/EventReporter.h"

namespace Lorq::Module::Statistic {

// The AppsFlyer channel: tracks the event name with its value map through the AppsFlyer statistic
// SDK adapter; nothing when that adapter is not installed.
class AppsflyerReporter : public EventReporter {
public:
    using EventReporter::Report;
    void Report(const EventerArgs& pArgs) override;
    void ReportPurchase(const std::string& pAmount);
};

} // namespace Lorq::Module::Statistic
