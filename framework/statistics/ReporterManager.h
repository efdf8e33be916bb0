#pragma once
#include <string>

#include "framework/base/TvGameModule.h"
#include "framework/statistics/EventerArgs.h"

namespace Lorq::Module::Statistic {

// The statistics module: forwards to EventReporter. On Init no channel is active until the game
// chooses its channels with InitChannel.
class ReporterManager : public TvGameModule {
public:
    void OnEvent(ModuleState pState) override;

    void InitChannel(EventSendChannel pChannel);
    void SetReportUrl(const std::string& pUrl);
    void Send(const std::string& pEventName);
    void Send(const EventerArgs& pArgs);
    EventerArgs DefaultArgs(const std::string& pEventName);
    EventerArgs ServerArgs(const std::string& pEventName);
    EventerArgs AppsflyerArgs(const std::string& pEventName);
};

} // namespace Lorq::Module::Statistic
