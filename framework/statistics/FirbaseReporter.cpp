#include "framework/statistics/FirbaseReporter.h"

#include "framework/app/TovlinApp.h"
#include "framework/platform/SdkManager.h"

namespace Lorq::Module::Statistic {

void FirbaseReporter::Report(const EventerArgs& pArgs) {
    if (!HasChannel(pArgs.channel, EventSendChannel::Firebase)) return;
    if (IStatisticSdk* sdk = TovlinApp::SDK()->GetEvent(GameSettingNames::FireBase)) sdk->TrackEvent(pArgs.eventName);
}

} // namespace Lorq::Module::Statistic
