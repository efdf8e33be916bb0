#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/base/ExDictionary.h"

namespace Lorq::Module::Statistic {

// The statistics channels, as a bit set. None is 1, not 0.
enum class EventSendChannel : std::int32_t { None = 1, Appsflyer = 2, Firebase = 4, Server = 8 };

constexpr EventSendChannel operator|(EventSendChannel a, EventSendChannel b) {
    return static_cast<EventSendChannel>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr EventSendChannel operator&(EventSendChannel a, EventSendChannel b) {
    return static_cast<EventSendChannel>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
// True when every bit of pBits is in pSet.
constexpr bool HasChannel(EventSendChannel pSet, EventSendChannel pBits) { return (pSet & pBits) == pBits; }

constexpr EventSendChannel kDefaultChannels = EventSendChannel::Appsflyer | EventSendChannel::Firebase | EventSendChannel::Server;

struct ExtraParameters {
    std::string name;
    std::string value;
    ExtraParameters() = default;
    ExtraParameters(std::string pName, std::string pValue) : name(std::move(pName)), value(std::move(pValue)) {}
    bool operator==(const ExtraParameters&) const = default;
};

using EventValues = ExDictionary<std::string, std::string>;

// One event to report. The builder operations store their argument and return a copy.
struct EventerArgs {
    std::string eventName;
    std::string coins;  // real money, reported as the "dollar" asset
    std::string tokens; // game currency, reported as the "coin" asset
    std::string trigger;
    std::string originalResult; // free-form result text
    EventSendChannel channel = kDefaultChannels;
    std::optional<std::vector<ExtraParameters>> extras;
    // The key/value payload for the AppsFlyer SDK; may be a map shared with its builder.
    std::shared_ptr<EventValues> eventValues;

    EventerArgs() = default;
    explicit EventerArgs(std::string pEventName) : eventName(std::move(pEventName)) {}

    EventerArgs SetCoin(std::string pCoins) {
        coins = std::move(pCoins);
        return *this;
    }
    EventerArgs SetToken(std::string pTokens) {
        tokens = std::move(pTokens);
        return *this;
    }
    EventerArgs SetTrigger(std::string pTrigger) {
        trigger = std::move(pTrigger);
        return *this;
    }
    EventerArgs SetResult(EventSendChannel pChannel) {
        channel = pChannel;
        return *this;
    }
    EventerArgs SetChannel(std::string pResult) {
        originalResult = std::move(pResult);
        return *this;
    }
    EventerArgs SetExtra(const std::vector<ExtraParameters>& pExtras) {
        if (!extras) extras.emplace();
        extras->insert(extras->end(), pExtras.begin(), pExtras.end());
        return *this;
    }
};

} // namespace Lorq::Module::Statistic
