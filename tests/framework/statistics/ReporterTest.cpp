/*
 * Follows statistics events from Send to the server: events gather in a batch held in memory and
 * in a file, the twentieth uploads it to a local HTTP server, and the answer decides whether the
 * batch is cleared or kept. Events sent during an upload wait aside and join the batch when it
 * ends. Reporters are reached through static functions and come and go with SetChannel, which also
 * serves to imitate a restart. The tests step the host until isSending turns false before they
 * judge an upload.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/app/TovlinApp.h"
#include "framework/persistence/SaveFileWriter.h"
#include "framework/statistics/EventReporter.h"
#include "framework/statistics/ReporterManager.h"
#include "framework/statistics/ServerAppsflyerData.h"
#include "framework/statistics/ServerReporter.h"
#include "support/LoopbackServer.h"
#include "support/TestHost.h"

using namespace Lorq;
using namespace Lorq::Module::Statistic;
using LorqTest::LoopbackServer;
using LorqTest::TestHost;
namespace fs = std::filesystem;

namespace {

// Null when the Server channel is not set, since dynamic_cast passes null through. Looked up on
// each use because SetChannel can drop the reporter and build another.
ServerReporter* Server() { return dynamic_cast<ServerReporter*>(EventReporter::Find(EventSendChannel::Server)); }

// The batch file is written on a worker: wait for it first.
std::string ReadFile(const std::string& pPath) {
    SaveFileWriter::ForPath(pPath)->WaitIdle();
    std::ifstream in(pPath, std::ios::binary);
    // A file that cannot be opened also reads as an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Numbers the events from 0 (ev0, ev1 and so on). SetResult takes the set of channels that receive
// the event, here the server alone.
void SendEvents(int pCount, const std::string& pName = "ev") {
    for (int i = 0; i < pCount; ++i) EventReporter::Send(EventerArgs(pName + std::to_string(i)).SetResult(EventSendChannel::Server));
}

} // namespace

TEST(EventReporter, ChannelsComeAndGoWithTheSet) {
    TestHost host;
    TovlinApp::Reporter();
    EXPECT_EQ(EventReporter::reporterCount(), 0) << "the module starts with no channel";
    EventReporter::SetChannel(EventSendChannel::Appsflyer | EventSendChannel::Server);
    EventReporter* appsflyer = EventReporter::Find(EventSendChannel::Appsflyer);
    ASSERT_NE(Server(), nullptr);
    EventReporter::Send(EventReporter::AppsflyerArgs("not_for_the_server"));
    EXPECT_EQ(Server()->mainData().events.size(), 0u);
    EventReporter::Send("for_everyone");
    EXPECT_EQ(Server()->mainData().events.size(), 1u) << "Send(name) reaches every reporter with channel set 14";
    EventReporter::SetChannel(EventSendChannel::Appsflyer);
    EXPECT_EQ(Server(), nullptr);
    EXPECT_EQ(EventReporter::Find(EventSendChannel::Appsflyer), appsflyer) << "the AppsFlyer reporter stays the same object";
    EXPECT_EQ(EventReporter::reporterCount(), 1);
}

TEST(EventReporter, OpenFromPushIsReportedOnceAtTheFirstSend) {
    TestHost host;
    TovlinApp::isPushOpen = true;
    EventReporter::SetChannel(EventSendChannel::Server);
    EventReporter::Send("first");
    EventReporter::Send("second");
    const auto& events = Server()->mainData().events;
    // Two sends give three events: the push event goes in front of the first and is not repeated
    // for the second.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].eventName, "open_from_push");
    EXPECT_EQ(events[1].eventName, "first");
}

TEST(ServerReporter, TheTwentiethEventUploadsTheBatchAndSuccessClearsIt) {
    TestHost host;
    LoopbackServer server;
    std::vector<std::string> bodies;
    std::mutex m;
    server.Handle("/stats", [&](const LoopbackServer::Request& r) {
        std::lock_guard lock(m);
        bodies.push_back(r.body);
        return LoopbackServer::Answer{200, "{\"errorCode\":0}", "application/json"};
    });
    EventReporter::SetChannel(EventSendChannel::Server);
    EventReporter::SetReportUrl(server.Url("/stats"));
    // The values come out under other names: SetCoin as the asset dollar, SetToken as coin,
    // SetChannel as originalResult. The escaped literal is the four characters a, backslash,
    // quote, b, which must survive the JSON encoding.
    EventReporter::Send(EventerArgs("rich").SetCoin("1.5").SetToken("30").SetTrigger("shop").SetChannel("a\\\"b").SetResult(EventSendChannel::Server));
    SendEvents(18);
    host.Frame(5);
    EXPECT_EQ(server.RequestCount("/stats"), 0) << "nineteen events stay";
    EXPECT_EQ(nlohmann::json::parse(ReadFile(ServerReporter::logPath()))["events"].size(), 19u) << "the file holds every event";
    SendEvents(1, "last");
    // 1 + 18 + 1 = 20 events: the upload begins within the Send, before another frame runs.
    EXPECT_TRUE(ServerReporter::isSending());
    ASSERT_GE(host.FrameUntil([] { return !ServerReporter::isSending(); }), 0);

    ASSERT_EQ(bodies.size(), 1u);
    // ordered_json keeps the members in the order of the text; the default json type sorts them by
    // name and would hide a changed order.
    auto batch = nlohmann::ordered_json::parse(bodies[0]);
    std::vector<std::string> keys;
    for (auto& [k, v] : batch.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"appId", "appsflyerId", "adId", "userId", "abGroup", "deviceModel", "requestId", "os", "osVersion",
                                              "deviceTimezone", "deviceLanguage", "clientVersion", "network", "natural", "extraParameters", "events"}));
    EXPECT_EQ(batch["os"], "android");
    EXPECT_EQ(batch["requestId"].get<std::string>().size(), 36u);
    ASSERT_EQ(batch["events"].size(), 20u);
    EXPECT_EQ(batch["events"][0].dump(), nlohmann::ordered_json::parse(batch["events"][0].dump()).dump());
    EXPECT_EQ(batch["events"][0]["originalResult"], "a\\\"b") << "the batch keeps the result text unchanged";
    EXPECT_EQ(batch["events"][0]["assets"].dump(), R"([{"name":"dollar","value":"1.5"},{"name":"coin","value":"30"}])");
    // Emptied as well, because a restart would otherwise restore events that were already
    // delivered.
    EXPECT_EQ(ReadFile(ServerReporter::logPath()), "");
    EXPECT_EQ(Server()->mainData().events.size(), 0u);
    EXPECT_EQ(Server()->currentLimit(), 20);
}

// Among these answers, errorCode 0 clears the batch, whether it comes as a number or as text. The
// others count as a refusal, even with status 200.
TEST(ServerReporter, RefusedOrLostUploadsKeepTheBatch) {
    struct Case {
        const char* name;
        int status;
        std::string answer;
        bool cleared;
    };
    const std::vector<Case> cases = {
        {"errorCode 5", 200, R"({"errorCode":5})", false},
        {"errorCode \"0\" as text", 200, R"({"errorCode":"0"})", true},
        {"errorCode that is no number", 200, R"({"errorCode":"oops"})", false},
        {"answer without errorCode", 200, R"({"ok":true})", false},
        {"not JSON", 200, "<html>", false},
        {"server down (500 on every attempt)", 500, "", false},
    };
    for (const Case& c : cases) {
        TestHost host;
        LoopbackServer server;
        server.Handle("/stats", [&](const LoopbackServer::Request&) { return LoopbackServer::Answer{c.status, c.answer, "application/json"}; });
        EventReporter::SetChannel(EventSendChannel::Server);
        EventReporter::SetReportUrl(server.Url("/stats"));
        SendEvents(20);
        ASSERT_GE(host.FrameUntil([] { return !ServerReporter::isSending(); }), 0) << c.name;
        EXPECT_EQ(Server()->mainData().events.size(), c.cleared ? 0u : 20u) << c.name;
        // A refusal raises the limit by three, 20 + 3 = 23, so a failing server is not asked again
        // with the very next event.
        EXPECT_EQ(Server()->currentLimit(), c.cleared ? 20 : 23) << c.name;
        if (!c.cleared) {
            EXPECT_EQ(nlohmann::json::parse(ReadFile(ServerReporter::logPath()))["events"].size(), 20u) << c.name;
            // The next hand-over comes three events later.
            SendEvents(2);
            // 20 kept + 2 = 22, one short of the limit; the following event reaches 23.
            EXPECT_FALSE(ServerReporter::isSending()) << c.name;
            SendEvents(1);
            EXPECT_TRUE(ServerReporter::isSending()) << c.name;
        }
    }
}

TEST(ServerReporter, EventsDuringAnUploadWaitAndAreKept) {
    for (const bool accepted : {true, false}) {
        TestHost host;
        LoopbackServer server;
        server.Serve("/stats", accepted ? R"({"errorCode":0})" : R"({"errorCode":1})", "application/json");
        // Holds the answer back so that the late events are sent while the upload is running.
        server.Delay("/stats", std::chrono::milliseconds(200));
        EventReporter::SetChannel(EventSendChannel::Server);
        EventReporter::SetReportUrl(server.Url("/stats"));
        SendEvents(20);
        SendEvents(3, "late");
        EXPECT_EQ(Server()->waitCount(), 3);
        // The waiting events are not in the file yet, so it still shows the 20 being uploaded.
        EXPECT_EQ(nlohmann::json::parse(ReadFile(ServerReporter::logPath()))["events"].size(), 20u);
        ASSERT_GE(host.FrameUntil([] { return !ServerReporter::isSending(); }), 0);
        const auto& events = Server()->mainData().events;
        // Accepted, the 20 uploaded events go and the 3 late ones form the new batch; refused, 20
        // + 3 = 23 remain. The late ones are at the end in both cases.
        ASSERT_EQ(events.size(), accepted ? 3u : 23u) << accepted;
        EXPECT_EQ(events.back().eventName, "late2");
        EXPECT_EQ(nlohmann::json::parse(ReadFile(ServerReporter::logPath()))["events"].size(), events.size());
        EXPECT_EQ(Server()->waitCount(), 0);
    }
}

TEST(ServerReporter, TheBatchFileSurvivesRestartsAndABadOneIsMovedAside) {
    TestHost host;
    EventReporter::SetChannel(EventSendChannel::Server);
    SendEvents(4);
    // ReadFile waits for the writer, so the four events are on disk before the next reporter loads
    // them.
    const std::string stored = ReadFile(ServerReporter::logPath());
    // Dropping the channel and setting it again builds a new reporter that loads the file, as
    // after a restart.
    EventReporter::SetChannel(EventSendChannel::None);
    EventReporter::SetChannel(EventSendChannel::Server);
    EXPECT_EQ(Server()->mainData().events.size(), 4u) << "restored from the file";

    struct Case {
        const char* name;
        std::string text;
        bool movedAside;
    };
    // The ten-character text is dropped without an error, while the other three are kept under a
    // new name. The last row replaces the ten characters that open the events list, so that it
    // starts with a brace and ends with a bracket.
    for (const Case& c : std::vector<Case>{{"ten characters", "0123456789", false},
                                           {"not JSON", "{{{{ broken batch", true},
                                           {"wrong member kind", R"({"appId":5,"events":[]})", true},
                                           {"events not a list", std::string(stored).replace(stored.find("\"events\":["), 10, "\"events\":{"), true}}) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the new reporter reads it.
        std::ofstream(ServerReporter::logPath(), std::ios::binary | std::ios::trunc) << c.text;
        host.ClearLog();
        EventReporter::SetChannel(EventSendChannel::None);
        EventReporter::SetChannel(EventSendChannel::Server);
        EXPECT_EQ(Server()->mainData().events.size(), 0u) << c.name;
        int aside = 0;
        for (const auto& e : fs::directory_iterator(host.persistentDir()))
            if (e.path().filename().string().rfind(std::string(ServerReporter::kLogFileName) + ".corrupt-", 0) == 0) {
                ++aside;
                EXPECT_EQ(ReadFile(e.path().string()), c.text) << c.name;
                // Removed so that the next case counts from zero.
                fs::remove(e.path());
            }
        EXPECT_EQ(aside, c.movedAside ? 1 : 0) << c.name;
        EXPECT_EQ(static_cast<int>(host.errors.size()), c.movedAside ? 1 : 0) << c.name;
    }
}

// Here backslashes and quotes are dropped from the text, whereas the server batch keeps them. A
// token that was not set appears as an empty coin value.
TEST(ServerAppsflyerData, ResultTextLosesBackslashesAndQuotes) {
    TestHost host;
    auto map = ServerAppsflyerData::Refresh(EventerArgs("e").SetChannel("x\\y\"z").SetCoin("2"));
    EXPECT_EQ(*map->Find("originalResult"), "xyz");
    EXPECT_EQ(*map->Find("eventName"), "e");
    EXPECT_EQ(*map->Find("assets"), R"([{"name":"dollar","value":"2"},{"name":"coin","value":""}])");
    EXPECT_EQ(*map->Find("specificationVersion"), "1.0.0");
    EventerArgs args = EventReporter::ServerArgs("srv");
    EXPECT_EQ(args.channel, EventSendChannel::Appsflyer | EventSendChannel::Server);
    // Later calls rewrite the same map: after ServerArgs the pointer from Refresh reads srv
    // instead of e, so a caller that needs the old values must copy them first.
    EXPECT_EQ(args.eventValues, map) << "one shared map, updated in place";
    EXPECT_EQ(*map->Find("eventName"), "srv");
}
