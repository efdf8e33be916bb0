#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "framework/platform/GameSettingData.h"

namespace Lorq {

// The settings resource "VelqorSetting": the game's identity and one entry per optional
// component. Stored as JSON:
//
//   { "game": { "gameId": 1, "version": 1, "channelId": 1001, "subChannelId": 1001, "downloadUrl": "",
//               "storeUrl": "https://play.google.com/store/apps/details?id=..." },
//     "allSetting": [ { "name": "Max", "group": "Ad", "param": [ { "android": "key|r1;r2|f1", "ios": "" } ] } ],
//     "adSimulator": { ... }, "sdkStandIns": { ... } }
//
// "name" and "group" are member names or numbers. "adSimulator" and "sdkStandIns" configure the
// desktop stand-ins for the ad network and the SDK adapters (README) and are kept as JSON.
class GameSettingsObject {
public:
    static constexpr const char* kSettingSaveName = "VelqorSetting";

    GameSettingBaseData game;
    std::vector<std::shared_ptr<const GameSettingData>> allSetting;
    Eng::OrderedJson adSimulator;
    Eng::OrderedJson sdkStandIns;

    // The first entry with that name, or null.
    std::shared_ptr<const GameSettingData> GetSettingData(GameSettingNames pName) const;
    // The entries whose group is Ad, in list order (built on first request).
    const std::vector<std::shared_ptr<const GameSettingData>>& ad();

    // Reads the JSON text. Throws Eng::JsonError naming the field that is wrong.
    static std::shared_ptr<GameSettingsObject> Parse(std::string_view pText);

private:
    std::vector<std::shared_ptr<const GameSettingData>> sAd;
};

} // namespace Lorq
