/*
 * Looks for the Firebase bit in an event's channel set and returns early without it.
 */
#include "framework/statistics/FirbaseReporter.h"

namespace Lorq::Module::Statistic {

void FirbaseReporter::Report(const EventerArgs& pArgs) {
    if (!HasChannel(pArgs.channel, EventSendChannel::Firebase)) return;
}

} // namespace Lorq::Module::Statistic
