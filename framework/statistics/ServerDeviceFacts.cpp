/*
 * Reads the game and device facts afresh on each call and caches nothing here, so a returned
 * struct is a snapshot that does not follow later changes. Current fills the whole set for a batch
 * header, while the three single getters serve the values renewed with each event.
 */
#include "framework/statistics/ServerDeviceFacts.h"

#include "framework/app/TovlinApp.h"
#include "framework/platform/DeviceInfo.h"
#include "framework/platform/PluginManager.h"
#include "framework/platform/SdkManager.h"
#include "framework/platform/SettingManager.h"

namespace Lorq::Module::Statistic {

ServerDeviceFacts ServerDeviceFacts::Current() {
    ServerDeviceFacts facts;
    const GameSettingBaseData& game = TovlinApp::Setting()->Game();
    PluginManager* plugin = TovlinApp::Plugin();
    facts.gameId = std::to_string(game.gameId);
    facts.gameVersion = std::to_string(game.version);
    facts.appsflyerId = TovlinApp::SDK()->GetAppsflyerId();
    facts.adId = plugin->GetIdfa();
    facts.userId = plugin->GetUDID();
    facts.deviceModel = DeviceInfo::model();
    facts.osVersion = DeviceInfo::sysVersion();
    facts.timeZone = plugin->GetTimeZone();
    facts.language = plugin->GetLanguage();
    facts.clientVersion = plugin->GetVersionName();
    facts.network = DeviceInfo::netType();
    return facts;
}

// Has to format the id as Current does: a batch's appId comes from there, the subGameId of its
// events from here.
std::string ServerDeviceFacts::CurrentGameId() { return std::to_string(TovlinApp::Setting()->Game().gameId); }

std::string ServerDeviceFacts::CurrentGameVersion() { return std::to_string(TovlinApp::Setting()->Game().version); }

std::string ServerDeviceFacts::CurrentAppsflyerId() { return TovlinApp::SDK()->GetAppsflyerId(); }

} // namespace Lorq::Module::Statistic
