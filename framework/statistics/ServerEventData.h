#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/statistics/EventerArgs.h"

namespace Lorq::Module::Statistic {

// One event of a server batch.
struct ServerEvent {
    std::string eventName;
    std::int64_t timeStamp = 0; // UTC milliseconds when it entered the batch
    std::string trigger;
    std::string subGameId;
    std::string subGameVersion;
    std::string originalResult;
    std::vector<ExtraParameters> extraParameters;
    std::vector<ExtraParameters> assets; // "dollar" (coins), then "coin" (tokens)

    ServerEvent() = default;
    explicit ServerEvent(const EventerArgs& pArgs);

    // The event's JSON, as it sits in a batch.
    std::string ToString() const;
    // One event's JSON; anything else raises Eng::JsonError naming what is wrong.
    static ServerEvent Parse(std::string_view pText);
};

// The batch of events for the statistics server, with the device header. Its JSON (compact,
// members in declaration order) is both the upload and the batch file.
class ServerEventData {
public:
    std::string appId;
    std::string appsflyerId;
    std::string adId;
    std::string userId;
    std::vector<ExtraParameters> abGroup;
    std::string deviceModel;
    std::string requestId;
    std::string os = "android";
    std::string osVersion;
    std::string deviceTimezone;
    std::string deviceLanguage;
    std::string clientVersion;
    std::string network;
    bool natural = false;
    std::vector<ExtraParameters> extraParameters;
    std::vector<ServerEvent> events;

    // A new batch with the current game and device facts.
    static ServerEventData Create();
    // A stored batch. Text that is not such a batch (bad JSON, a member missing or of the wrong
    // kind) raises Eng::JsonError naming what is wrong; nothing is half-read.
    static ServerEventData Parse(std::string_view pText);

    void AddEvent(const EventerArgs& pArgs);
    // A fresh requestId, then the JSON of the batch.
    std::string GetSendStr();
    // The JSON of the batch as it stands.
    std::string ToString() const;
};

} // namespace Lorq::Module::Statistic
