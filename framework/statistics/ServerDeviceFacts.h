#pragma once
#include <string>

namespace Lorq::Module::Statistic {

// What the statistics server is told about the game and the device, gathered from the settings,
// the native bridge, the device facts and the SDK manager.
struct ServerDeviceFacts {
    std::string gameId;      // settings game id, decimal
    std::string gameVersion; // settings version, decimal
    std::string appsflyerId; // empty without an AppsFlyer adapter
    std::string adId;
    std::string userId;
    std::string deviceModel;
    std::string osVersion;
    std::string timeZone;
    std::string language;
    std::string clientVersion;
    std::string network; // "NONE", "WIFI" or "4G"

    static ServerDeviceFacts Current();
    // The few facts each event refreshes, without asking the device for the rest (the network
    // type alone costs a system call per question).
    static std::string CurrentGameId();
    static std::string CurrentGameVersion();
    static std::string CurrentAppsflyerId();
};

} // namespace Lorq::Module::Statistic
