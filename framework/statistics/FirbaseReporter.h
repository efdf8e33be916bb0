#pragma once

#include "framework/statistics/EventReporter.h"

namespace Lorq::Module::Statistic {

// The Firebase channel: tracks the event name through the Firebase statistic SDK adapter;
// nothing when that adapter is not installed.
class FirbaseReporter : public EventReporter {
public:
    using EventReporter::Report;
    void Report(const EventerArgs& pArgs) override;
};

} // namespace Lorq::Module::Statistic
