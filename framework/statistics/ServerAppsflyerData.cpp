/*
 * Builds a flat string map from an event's arguments and the device facts. The first Refresh
 * writes the full set of keys; later calls overwrite the event's own values in the same map. Since
 * the shared pointer is handed out, an earlier holder sees the values of the latest event.
 */
#include "framework/statistics/ServerAppsflyerData.h"

#include <nlohmann/json.hpp>

#include "framework/statistics/ServerDeviceFacts.h"
#include "framework/util/TimeUtil.h"

namespace Lorq::Module::Statistic {

namespace {

// The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would
// throw.
std::string AssetJson(const std::string& pName, const std::string& pValue) {
    nlohmann::ordered_json o;
    o["name"] = pName;
    o["value"] = pValue;
    return o.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace

std::shared_ptr<EventValues> ServerAppsflyerData::Refresh(const EventerArgs& pArgs) {
    const ServerDeviceFacts facts = ServerDeviceFacts::Current();
    if (!sData) {
        sData = std::make_shared<EventValues>();
        EventValues& d = *sData;
        d.Set("eventName", "");
        d.Set("trigger", "");
        d.Set("originalResult", "");
        // Keys that are set here and not again below keep their first value until Reset.
        d.Set("appId", facts.gameId);
        d.Set("appsflyerId", "");
        d.Set("userId", facts.userId);
        d.Set("timestamp", "");
        d.Set("subGameId", facts.gameId);
        d.Set("subGameVersion", facts.gameVersion);
        d.Set("extraParameters", "[]");
        d.Set("statistics", "[]");
        d.Set("assets", "");
        d.Set("abGroup", "[]");
        d.Set("specificationVersion", "1.0.0");
        d.Set("deviceTimeZone", facts.timeZone);
    }
    EventValues& d = *sData;
    std::string result = pArgs.originalResult;
    // Quotes and backslashes are dropped, not escaped: {"a":1} becomes {a:1}.
    std::erase_if(result, [](char c) { return c == '\\' || c == '"'; });
    d.Set("eventName", pArgs.eventName);
    d.Set("trigger", pArgs.trigger);
    d.Set("originalResult", result);
    d.Set("appsflyerId", facts.appsflyerId);
    d.Set("timestamp", std::to_string(TimeUtil::GetUTCTimeMills()));
    d.Set("assets", "[" + AssetJson("dollar", pArgs.coins) + "," + AssetJson("coin", pArgs.tokens) + "]");
    return sData;
}

} // namespace Lorq::Module::Statistic
