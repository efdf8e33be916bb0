/*
 * Passes statistics calls on to the static functions of EventReporter, so the module itself holds
 * no channel set or address.
 */
#include "framework/statistics/ReporterManager.h"

#include "framework/statistics/EventReporter.h"

namespace Lorq::Module::Statistic {

// InitChannel has to come after the Init state, because Init sets the channels back to None and
// would wipe an earlier choice.
void ReporterManager::OnEvent(ModuleState pState) {
    if (pState == ModuleState::Init) EventReporter::SetChannel(EventSendChannel::None);
}

void ReporterManager::InitChannel(EventSendChannel pChannel) { EventReporter::SetChannel(pChannel); }
void ReporterManager::SetReportUrl(const std::string& pUrl) { EventReporter::SetReportUrl(pUrl); }
void ReporterManager::Send(const std::string& pEventName) { EventReporter::Send(pEventName); }
void ReporterManager::Send(const EventerArgs& pArgs) { EventReporter::Send(pArgs); }
EventerArgs ReporterManager::DefaultArgs(const std::string& pEventName) { return EventReporter::DefaultArgs(pEventName); }
EventerArgs ReporterManager::ServerArgs(const std::string& pEventName) { return EventReporter::ServerArgs(pEventName); }
EventerArgs ReporterManager::AppsflyerArgs(const std::string& pEventName) { return EventReporter::AppsflyerArgs(pEventName); }

} // namespace Lorq::Module::Statistic
