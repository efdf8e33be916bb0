#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/statistics/EventerArgs.h"

namespace Lorq::Module::Statistic {

// Base of the channel reporters, and the statistics layer's static state: one reporter per
// active channel, created when its channel enters the current set and disposed when it leaves.
// Main thread only.
class EventReporter {
public:
    using Provider = std::function<EventerArgs(const std::string&)>;

    virtual ~EventReporter() = default;
    virtual void Init() {}
    virtual void Dispose() {}
    // Builds the base args for the name and reports them.
    virtual void Report(const std::string& pEventName);
    virtual void Report(const EventerArgs& pArgs) = 0;

    static void SetChannel(EventSendChannel pNewType);
    static void CheckChannel();
    static void CheckReporter(EventSendChannel pChannel, std::unique_ptr<EventReporter> pReporter);
    // The registered reporter, or the empty one.
    static EventReporter* Find(EventSendChannel pChannel);
    static void SetReportUrl(const std::string& pUrl);
    static void Send(const std::string& pEventName);
    static void Send(const EventerArgs& pArgs);
    static void TrackPurchase(const std::string& pAmount);
    static EventerArgs GetUserEventer(const std::string& pEventName);
    static EventerArgs DefaultArgs(const std::string& pEventName) { return GetUserEventer(pEventName); }
    // Channels Appsflyer | Server, with the AppsFlyer value map of server-style events.
    static EventerArgs ServerArgs(const std::string& pEventName);
    // Channels Appsflyer | Firebase.
    static EventerArgs AppsflyerArgs(const std::string& pEventName);
    static void InitInternal();
    // A fresh process: no reporters, the default channel set, no address, no provider.
    static void Reset();

    static EventSendChannel currentSendType() { return sCurrentSendType; }
    static const std::string& reportUrl() { return sReportUrl; }
    static int reporterCount() { return static_cast<int>(sAllReporter.size()); }

    // When set, builds the base args of an event name instead of the plain constructor.
    static inline Provider eventerProvider;

private:
    template <class F>
    static void Deliver(F&& pEach);

    static inline std::vector<std::pair<EventSendChannel, std::unique_ptr<EventReporter>>> sAllReporter;
    static inline EventSendChannel sCurrentSendType = kDefaultChannels;
    static inline std::string sReportUrl;
    // Reporters switched off while a delivery walks the list die after the walk.
    static inline std::vector<std::unique_ptr<EventReporter>> sRetired;
    static inline int sDelivering = 0;
};

// Found when no reporter is registered for a channel; reports nothing.
class EmptyReporter : public EventReporter {
public:
    using EventReporter::Report;
    void Report(const EventerArgs&) override {}
};

} // namespace Lorq::Module::Statistic
