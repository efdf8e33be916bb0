#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace Lorq {

enum class GameSettingGroup : int { None = 0, Native = 1, AddOn = 2, SDK = 3, Ad = 4, Kit = 5 };

// The optional components a build may name. The member name matters for ad entries: the ad
// factory forms the runtime's component and class names from it.
enum class GameSettingNames : int {
    Core = 0,
    CoreKit = 1,
    Bugly = 10,
    Appsflyer = 11,
    FireBase = 12,
    OneSignal = 13,
    Flurry = 14,
    Mopub = 21,
    Max = 23,
    IronSource = 24,
    Spine = 31,
    BmFont = 32,
    UIEffect = 33,
    LGoogle = 34,
    DoTween = 35,
    UniWebView = 36,
    LorqPlugin = 61,
};

// "Max" for Max; empty for a value that names no member.
std::string_view GameSettingNamesName(GameSettingNames pName);
// Parses a member name (exact case) or its number.
bool TryParseGameSettingNames(std::string_view pText, GameSettingNames& pOut);
std::string_view GameSettingGroupName(GameSettingGroup pGroup);
bool TryParseGameSettingGroup(std::string_view pText, GameSettingGroup& pOut);

// One parameter of a component, per platform.
struct ParamData {
    std::string android;
    std::string ios;
};
ENG_JSON_FIELDS(ParamData, android, ios)

// One component entry of the settings.
struct GameSettingData {
    GameSettingNames name = GameSettingNames::Core;
    GameSettingGroup group = GameSettingGroup::None;
    std::vector<ParamData> param;

    // The android value of parameter pIndex, on every platform; empty when there is none.
    std::string GetParam(int pIndex) const;
    bool isAd() const { return group == GameSettingGroup::Ad; }
};

// The game's identity, its hot-update server and its page in the app store (where a five-star
// rating sends the player).
struct GameSettingBaseData {
    int gameId = 1;
    int version = 1;
    int channelId = 1001;
    int subChannelId = 1001;
    std::string downloadUrl;
    std::string storeUrl;

    int GetGameId() const { return gameId; }
    int GetVersion() const { return version; }
    int GetChannelId() const { return channelId; }
    int GetSubChannelId() const { return subChannelId; }
    const std::string& GetDownloadUrl() const { return downloadUrl; }
    const std::string& GetStoreUrl() const { return storeUrl; }
};
ENG_JSON_FIELDS(GameSettingBaseData, gameId, version, channelId, subChannelId, downloadUrl, storeUrl)

} // namespace Lorq
