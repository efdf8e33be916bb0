/*
 * Fans one event out to the reporters of the active channels. The current channel set decides
 * which reporters exist: CheckChannel creates those that entered it and disposes those that left.
 * Both Send overloads go through Deliver, which does the first-time setup and then walks a
 * snapshot of the list. The args builders only fill in an event; nothing goes out until it is
 * passed to Send.
 */
#include "framework/statistics/EventReporter.h"

#include <algorithm>

#include "framework/base/BoolLock.h"
#include "framework/statistics/AppsflyerReporter.h"
#include "framework/statistics/CommonReceiver.h"
#include "framework/statistics/FirbaseReporter.h"
#include "framework/statistics/ServerAppsflyerData.h"
#include "framework/statistics/ServerReporter.h"

namespace Lorq::Module::Statistic {

namespace {
EmptyReporter sEmpty;
}

void EventReporter::Report(const std::string& pEventName) { Report(GetUserEventer(pEventName)); }

void EventReporter::SetChannel(EventSendChannel pNewType) {
    sCurrentSendType = pNewType;
    CheckChannel();
}

void EventReporter::CheckChannel() {
    CheckReporter(EventSendChannel::Appsflyer, std::make_unique<AppsflyerReporter>());
    CheckReporter(EventSendChannel::Firebase, std::make_unique<FirbaseReporter>());
    CheckReporter(EventSendChannel::Server, std::make_unique<ServerReporter>());
}

void EventReporter::CheckReporter(EventSendChannel pChannel, std::unique_ptr<EventReporter> pReporter) {
    auto it = std::find_if(sAllReporter.begin(), sAllReporter.end(), [&](const auto& e) { return e.first == pChannel; });
    if (HasChannel(sCurrentSendType, pChannel)) {
        if (it != sAllReporter.end() || !pReporter) return;
        pReporter->Init();
        // The address may have been set before this reporter existed, so it is handed over here;
        // SetReportUrl covers the reverse order.
        if (pChannel == EventSendChannel::Server) static_cast<ServerReporter*>(pReporter.get())->SetUrl(sReportUrl);
        sAllReporter.emplace_back(pChannel, std::move(pReporter));
    } else if (it != sAllReporter.end()) {
        // The list entry goes before Dispose runs, so Find and the alive test in Deliver no longer
        // see the reporter. During a walk its own Report may still be on the stack, so the object
        // is parked in sRetired; otherwise it is destroyed at the end of this block.
        std::unique_ptr<EventReporter> gone = std::move(it->second);
        sAllReporter.erase(it);
        gone->Dispose();
        if (sDelivering > 0) sRetired.push_back(std::move(gone));
    }
}

EventReporter* EventReporter::Find(EventSendChannel pChannel) {
    for (auto& [channel, reporter] : sAllReporter)
        if (channel == pChannel) return reporter.get();
    return &sEmpty;
}

void EventReporter::SetReportUrl(const std::string& pUrl) {
    sReportUrl = pUrl;
    for (auto& [channel, reporter] : sAllReporter)
        if (channel == EventSendChannel::Server) static_cast<ServerReporter*>(reporter.get())->SetUrl(pUrl);
}

template <class F>
void EventReporter::Deliver(F&& pEach) {
    // The lock is taken before InitInternal runs, so the Send that PushOpenHandler may make from
    // there enters Deliver again without a second setup. That push event goes out ahead of the
    // event that caused the setup.
    if (!BoolLock::Enter("StatisticReporter")) InitInternal();
    // A walk over a copy: a reporter may switch channels while it reports.
    std::vector<std::pair<EventSendChannel, EventReporter*>> walk;
    walk.reserve(sAllReporter.size());
    for (auto& [channel, reporter] : sAllReporter) walk.emplace_back(channel, reporter.get());
    // Nested sends raise the count further, so retired reporters are freed only when the outermost
    // walk ends, even if an exception ends it.
    struct Depth {
        Depth() { ++sDelivering; }
        ~Depth() {
            if (--sDelivering == 0) sRetired.clear();
        }
    } depth;
    for (const auto& entry : walk) {
        const auto channel = entry.first;
        const auto reporter = entry.second; // a plain copy: lambdas cannot capture structured bindings in clang 14
        // Compares addresses without dereferencing, so a reporter removed earlier in this walk is
        // skipped. One added meanwhile is not in the copy and has to wait for the next event.
        const bool alive = std::any_of(sAllReporter.begin(), sAllReporter.end(), [&](const auto& e) { return e.second.get() == reporter; });
        if (alive) pEach(channel, *reporter);
    }
}

void EventReporter::Send(const std::string& pEventName) {
    Deliver([&](EventSendChannel, EventReporter& pReporter) { pReporter.Report(pEventName); });
}

void EventReporter::Send(const EventerArgs& pArgs) {
    Deliver([&](EventSendChannel pChannel, EventReporter& pReporter) {
        // Args for Appsflyer | Server hold 2 | 8 = 10: the Firebase test gives 10 & 4 = 0 and
        // skips, the Server test gives 10 & 8 = 8 and reports.
        if (HasChannel(pArgs.channel, pChannel)) pReporter.Report(pArgs);
    });
}

void EventReporter::TrackPurchase(const std::string& pAmount) {
    for (auto& [channel, reporter] : sAllReporter)
        if (channel == EventSendChannel::Appsflyer) static_cast<AppsflyerReporter*>(reporter.get())->ReportPurchase(pAmount);
}

EventerArgs EventReporter::GetUserEventer(const std::string& pEventName) {
    return eventerProvider ? eventerProvider(pEventName) : EventerArgs(pEventName);
}

EventerArgs EventReporter::ServerArgs(const std::string& pEventName) {
    EventerArgs args = GetUserEventer(pEventName);
    args.channel = EventSendChannel::Appsflyer | EventSendChannel::Server;
    // The map is shared, so the next ServerArgs call also changes the values seen through args
    // built earlier.
    args.eventValues = ServerAppsflyerData::Refresh(args);
    return args;
}

EventerArgs EventReporter::AppsflyerArgs(const std::string& pEventName) {
    EventerArgs args = GetUserEventer(pEventName);
    args.channel = EventSendChannel::Appsflyer | EventSendChannel::Firebase;
    return args;
}

void EventReporter::Reset() {
    for (auto& [channel, reporter] : sAllReporter) reporter->Dispose();
    sAllReporter.clear();
    sRetired.clear();
    sCurrentSendType = kDefaultChannels;
    sReportUrl.clear();
    eventerProvider = nullptr;
    ServerAppsflyerData::Reset();
    ServerReporter::ResetSending();
}

void EventReporter::InitInternal() {
    CheckChannel();
    CommonReceiver::PushOpenHandler();
}

} // namespace Lorq::Module::Statistic
