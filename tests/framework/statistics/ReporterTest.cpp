/*
 * Follows statistics events from the moment they are sent, through the batch file on disk, to a
 * local web server that plays the receiving side. Events gather until a limit is reached, are
 * sealed into a batch with a request id, and stay stored until the server accepts them. The tests
 * refuse, delay and stall uploads, restart the host on the same directory, limit the file size and
 * damage the stored text, then compare three views: the reporter's memory, the file read back, and
 * the bodies the server received. The reporter exists only while its channel is set, so helpers
 * look it up each time.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "framework/app/TovlinApp.h"
#include "framework/statistics/EventReporter.h"
#include "framework/statistics/ReporterManager.h"
#include "framework/statistics/ServerAppsflyerData.h"
#include "framework/statistics/ServerEventJournal.h"
#include "framework/statistics/ServerReporter.h"
#include "support/LoopbackServer.h"
#include "support/TestFiles.h"
#include "support/TestHost.h"

using namespace Lorq;
using namespace Lorq::Module::Statistic;
using LorqTest::LoopbackServer;
using LorqTest::TestHost;
namespace fs = std::filesystem;

namespace {

// Null while the server channel is not set. Setting the channels again can remove the reporter, so
// call this each time and do not keep the pointer.
ServerReporter* Server() { return dynamic_cast<ServerReporter*>(EventReporter::Find(EventSendChannel::Server)); }

// A file that cannot be opened reads as empty text, so a missing batch file and an empty one look
// the same to the callers.
std::string ReadFile(const std::string& pPath) {
    std::ifstream in(pPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What the batch file holds, read as a new process would.
ServerEventJournal::Contents Stored() { return ServerEventJournal::Parse(ReadFile(ServerReporter::logPath()), ServerEventData()); }

// Counts the events still collecting together with those sealed in a batch that is waiting for an
// answer, if there is one.
int StoredCount() {
    const auto c = Stored();
    return static_cast<int>(c.open.events.size() + (c.sealed ? c.sealed->events.size() : 0));
}

// Names are numbered from 0, so after SendEvents(3, "late") the last event is "late2".
void SendEvents(int pCount, const std::string& pName = "ev") {
    for (int i = 0; i < pCount; ++i) EventReporter::Send(EventerArgs(pName + std::to_string(i)).SetResult(EventSendChannel::Server));
}

// A statistics server that records what it gets and answers what the test says.
struct Receiver {
    LoopbackServer server;
    // Guards bodies, answer and status, which both the request handler and the test use.
    std::mutex lock;
    std::vector<std::string> bodies;
    std::string answer = R"({"errorCode":0})";
    int status = 200;
    Receiver() {
        // The handler keeps a pointer to this object, so a Receiver has to stay where it was built
        // while its server runs.
        server.Handle("/stats", [this](const LoopbackServer::Request& r) {
            std::lock_guard guard(lock);
            bodies.push_back(r.body);
            return LoopbackServer::Answer{status, answer, "application/json"};
        });
    }
    // Returns a copy, so the caller can look through it while further requests arrive.
    std::vector<std::string> Bodies() {
        std::lock_guard guard(lock);
        return bodies;
    }
    // Changes what the next requests are told; both values change under one lock, so no request
    // sees a new status with an old answer.
    void Answer(int pStatus, std::string pAnswer) {
        std::lock_guard guard(lock);
        status = pStatus;
        answer = std::move(pAnswer);
    }
};

// The channel's own error lines (the test host has no settings resource, which is logged too).
int ReporterErrors(const TestHost& pHost) {
    int n = 0;
    for (const std::string& line : pHost.errors) n += line.find("ServerReporter") != std::string::npos ? 1 : 0;
    return n;
}

// The channel comes first so that the reporter already exists when the address arrives. A batch
// left over from an earlier run is sent at that moment.
void UseServer(const std::string& pUrl) {
    EventReporter::SetChannel(EventSendChannel::Server);
    EventReporter::SetReportUrl(pUrl);
}

} // namespace

// Changing the channel set adds and removes only the reporters that differ, and an event reaches a
// reporter only if the event's own channels include it.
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
    // Set before the first send, since that send is what reports it.
    TovlinApp::isPushOpen = true;
    EventReporter::SetChannel(EventSendChannel::Server);
    EventReporter::Send("first");
    EventReporter::Send("second");
    const auto& events = Server()->mainData().events;
    // Two sends give three events: the push event is put in front of the first one and is not
    // repeated for the second.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].eventName, "open_from_push");
    EXPECT_EQ(events[1].eventName, "first");
}

// Follows one batch from its first event to an empty file. The twentieth event starts the upload
// by itself, within the send call.
TEST(ServerReporter, TheTwentiethEventUploadsTheBatchAndSuccessClearsIt) {
    TestHost host;
    Receiver receiver;
    UseServer(receiver.server.Url("/stats"));
    EventReporter::Send(
        EventerArgs("rich").SetCoin("1.5").SetToken("30").SetTrigger("shop").SetChannel("a\\\"b").SetResult(EventSendChannel::Server));
    SendEvents(18);
    // Gives an upload started too early the chance to reach the server before the count is
    // checked.
    host.Frame(5);
    EXPECT_EQ(receiver.server.RequestCount("/stats"), 0) << "nineteen events stay";
    EXPECT_EQ(Stored().open.events.size(), 19u) << "the file holds every event";
    SendEvents(1, "last");
    EXPECT_TRUE(ServerReporter::isSending());
    ASSERT_GE(host.FrameUntil([] { return !ServerReporter::isSending(); }), 0);

    const auto bodies = receiver.Bodies();
    ASSERT_EQ(bodies.size(), 1u);
    // The ordered variant keeps the members as they were sent; the plain json type would sort them
    // by name and hide a change of order.
    auto batch = nlohmann::ordered_json::parse(bodies[0]);
    std::vector<std::string> keys;
    for (auto& [k, v] : batch.items()) keys.push_back(k);
    EXPECT_EQ(
        keys,
        (std::vector<std::string>{"appId", "appsflyerId", "adId", "userId", "abGroup", "deviceModel", "requestId", "os", "osVersion",
                                  "deviceTimezone", "deviceLanguage", "clientVersion", "network", "natural", "extraParameters", "events"}));
    EXPECT_EQ(batch["os"], "android");
    EXPECT_EQ(batch["requestId"].get<std::string>().size(), 36u);
    EXPECT_EQ(batch["extraParameters"].dump(), "[]") << "nothing was dropped";
    ASSERT_EQ(batch["events"].size(), 20u);
    EXPECT_EQ(batch["events"][0]["originalResult"], "a\\\"b") << "the batch keeps the result text unchanged";
    // The setter names and the names sent differ: the value given to SetCoin goes out as "dollar"
    // and the one given to SetToken as "coin".
    EXPECT_EQ(batch["events"][0]["assets"].dump(), R"([{"name":"dollar","value":"1.5"},{"name":"coin","value":"30"}])");
    EXPECT_EQ(ReadFile(ServerReporter::logPath()), "") << "nothing left to send";
    EXPECT_EQ(Server()->journal().heldCount(), 0);
    EXPECT_EQ(Server()->currentLimit(), 20);
    EXPECT_EQ(ReporterErrors(host), 0);
}

// A batch that was not taken goes again three events later with the same requestId and bytes, so
// the server can tell the repeat; a run of failures is one error line, and one line on recovery.
TEST(ServerReporter, RefusedOrLostUploadsKeepTheBatchAndRepeatItUnchanged) {
    struct Case {
        const char* name;
        int status;
        std::string answer;
        // Only the code 0 counts as accepted, as a number or as text. Any other answer, even with
        // status 200, keeps the batch.
        bool taken;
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
        Receiver receiver;
        receiver.Answer(c.status, c.answer);
        UseServer(receiver.server.Url("/stats"));
        SendEvents(20);
        ASSERT_GE(host.FrameUntil([] { return !ServerReporter::isSending(); }), 0) << c.name;
        EXPECT_EQ(Server()->journal().heldCount(), c.taken ? 0 : 20) << c.name;
        // A refusal raises the limit by three, from 20 to 23, so the next attempt waits for three
        // more events and is not made at every send.
        EXPECT_EQ(Server()->currentLimit(), c.taken ? 20 : 23) << c.name;
        if (c.taken) {
            EXPECT_EQ(ReporterErrors(host), 0) << c.name;
            continue;
        }
        ASSERT_TRUE(Stored().sealed) << c.name;
        EXPECT_EQ(Stored().sealed->events.size(), 20u) << c.name;
        // Two more refusals: at 23 and at 26 events.
        for (int round = 0; round < 2; ++round) {
            // Two events stay one short of the raised limit and the third reaches it: 22 then 23
            // in the first round, 25 then 26 in the second.
            SendEvents(2, "more" + std::to_string(round));
            EXPECT_FALSE(ServerReporter::isSending()) << c.name;
            SendEvents(1, "third" + std::to_string(round));
            EXPECT_TRUE(ServerReporter::isSending()) << c.name;
            ASSERT_GE(host.FrameUntil([] { return !ServerReporter::isSending(); }), 0) << c.name;
        }
        EXPECT_EQ(Server()->journal().heldCount(), 26) << c.name;
        EXPECT_EQ(Stored().open.events.size(), 6u) << c.name << ": later events wait for the next batch";
        EXPECT_EQ(ReporterErrors(host), 1) << c.name << ": one line for the whole run of failures";
        receiver.Answer(200, R"({"errorCode":0})");
        // The 29th event starts the attempt that succeeds. It removes only the sealed 20, which
        // leaves 29 - 20 = 9 events for a later batch.
        SendEvents(3, "ok");
        ASSERT_GE(host.FrameUntil([] { return !ServerReporter::isSending(); }), 0) << c.name;
        const auto bodies = receiver.Bodies();
        std::set<std::string> distinct;
        for (std::size_t i = 0; i < bodies.size(); ++i)
            if (!bodies[i].empty()) distinct.insert(bodies[i]);
        // The six or nine later events never slip into the sealed batch. If they did, the server
        // could not recognise a repeated request by its id.
        EXPECT_EQ(distinct.size(), 1u) << c.name << ": every attempt sent the same bytes";
        EXPECT_EQ(Server()->journal().heldCount(), 9) << c.name << ": the later events wait";
        EXPECT_EQ(Server()->currentLimit(), 20) << c.name;
        EXPECT_EQ(host.CountLines("took a batch again"), 1) << c.name;
        EXPECT_EQ(ReporterErrors(host), 1) << c.name;
    }
}

// Events sent while a batch is out must neither join it nor wait in memory for its answer. This is
// tried with an accepting and a refusing server, because each takes a different path when the
// upload ends.
TEST(ServerReporter, EventsDuringAnUploadAreOnDiskAtOnceAndGoIntoTheNextBatch) {
    for (const bool accepted : {true, false}) {
        TestHost host;
        Receiver receiver;
        receiver.Answer(200, accepted ? R"({"errorCode":0})" : R"({"errorCode":1})");
        // Holds the answer back long enough for the three late events to be sent while the upload
        // is still running.
        receiver.server.Delay("/stats", std::chrono::milliseconds(200));
        UseServer(receiver.server.Url("/stats"));
        SendEvents(20);
        SendEvents(3, "late");
        ASSERT_TRUE(ServerReporter::isSending());
        const auto during = Stored();
        ASSERT_TRUE(during.sealed) << accepted;
        EXPECT_EQ(during.sealed->events.size(), 20u);
        EXPECT_EQ(during.open.events.size(), 3u) << "reported during the upload, already in the file";
        ASSERT_GE(host.FrameUntil([] { return !ServerReporter::isSending(); }), 0);
        EXPECT_EQ(Server()->mainData().events.size(), 3u) << accepted;
        EXPECT_EQ(Server()->mainData().events.back().eventName, "late2");
        // After success only the three late events are stored; after a refusal the 20 sealed ones
        // are still there as well.
        EXPECT_EQ(StoredCount(), accepted ? 3 : 23) << accepted;
        EXPECT_EQ(nlohmann::json::parse(receiver.Bodies().at(0))["events"].size(), 20u) << "the late events are not in the batch out";
    }
}

TEST(ServerReporter, ABatchOutKeepsItsRequestIdAndBytesAcrossARestart) {
    // The process id keeps runs at the same time apart. The directory is named here because it
    // must outlive the first host for the second one to find its file.
    const fs::path dir = fs::temp_directory_path() / ("lorq-stats-restart-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Receiver receiver;
    // The server takes the request but does not answer, so the first host ends with the outcome
    // unknown.
    receiver.server.Stall("/stats");
    std::string out;
    {
        TestHost host({.persistentDir = dir});
        ServerReporter::SetUploadTimeOut(0.2);
        UseServer(receiver.server.Url("/stats"));
        // Twenty events are sealed into the batch and the other five stay behind it; these are the
        // five still held at the end.
        SendEvents(25);
        ASSERT_GE(host.FrameUntil([&] { return receiver.server.RequestCount("/stats") > 0; }), 0);
        EXPECT_TRUE(ServerReporter::isSending()) << "the process ends while its batch is out";
        // Copied before the host goes away, to compare with what the second run sends.
        out = Server()->journal().sealedText();
    }
    // A dead record makes the next start rewrite the file: the batch must come through that too.
    std::ofstream(dir / ServerReporter::kLogFileName, std::ios::app) << "A another-batch\nA yet-another\n";
    Receiver second;
    {
        TestHost host({.persistentDir = dir});
        UseServer(second.server.Url("/stats"));
        EXPECT_TRUE(ServerReporter::isSending()) << "a batch left from the last run goes as soon as there is an address";
        EXPECT_EQ(LorqTest::ReadFile(dir / ServerReporter::kLogFileName).find("another"), std::string::npos)
            << "rewritten without dead records";
        ASSERT_GE(host.FrameUntil([] { return !ServerReporter::isSending(); }), 0);
        EXPECT_EQ(Server()->journal().heldCount(), 5);
    }
    ASSERT_EQ(second.Bodies().size(), 1u);
    // The server may have processed the first request without the answer arriving, so the repeat
    // must be identical to be recognised.
    EXPECT_EQ(second.Bodies()[0], out) << "the same request id and the same bytes";
    EXPECT_EQ(nlohmann::json::parse(out)["events"].size(), 20u);
    fs::remove_all(dir);
}

// Without a receiver the file stays bounded; what was dropped is counted in the next batch. The
// file is appended to, not rewritten, for each event.
TEST(ServerReporter, StoredEventsAreBoundedAndTheDropsAreCounted) {
    TestHost host;
    EventReporter::SetChannel(EventSendChannel::Server);
    SendEvents(3);
    // The word struct is needed because a function named stat hides the type of the same name.
    struct stat before {};
    ASSERT_EQ(::stat(ServerReporter::logPath().c_str(), &before), 0);
    SendEvents(5);
    struct stat after {};
    ASSERT_EQ(::stat(ServerReporter::logPath().c_str(), &after), 0);
    // A file replaced by renaming a new one over it would normally get a different inode, so an
    // equal number together with the growth shows plain appending.
    EXPECT_EQ(before.st_ino, after.st_ino) << "appended, not replaced";
    EXPECT_GT(after.st_size, before.st_size);

    const int cap = ServerEventJournal::kMaxStoredEvents;
    // With the 8 events sent before, this is 50 more than the cap. The 8 go first and then many0
    // to many41, so many42 becomes the oldest one kept.
    SendEvents(cap + 42, "many");
    EXPECT_EQ(Server()->journal().heldCount(), cap);
    EXPECT_EQ(Server()->journal().dropped(), 50);
    EXPECT_EQ(StoredCount(), cap);
    EXPECT_EQ(Stored().dropped, 50);
    EXPECT_EQ(Stored().open.events.front().eventName, "many42") << "the oldest went first";
    EXPECT_LT(fs::file_size(ServerReporter::logPath()), 2u * 1024 * 1024);

    Receiver receiver;
    // With an address set, batches follow one another until fewer events are held than a new batch
    // needs.
    EventReporter::SetReportUrl(receiver.server.Url("/stats"));
    ASSERT_GE(host.FrameUntil([] { return Server()->journal().heldCount() < ServerReporter::kDefaultLimit; }, 20), 0);
    const auto bodies = receiver.Bodies();
    ASSERT_FALSE(bodies.empty());
    std::size_t sent = 0;
    for (const std::string& body : bodies) sent += nlohmann::json::parse(body)["events"].size();
    // Nothing is lost or sent twice: the events received and those still held add up to the cap.
    EXPECT_EQ(sent + static_cast<std::size_t>(Server()->journal().heldCount()), static_cast<std::size_t>(cap));
    EXPECT_EQ(nlohmann::json::parse(bodies[0])["extraParameters"].dump(), R"([{"name":"droppedEvents","value":"50"}])");
    // The number of dropped events is reported in one batch only, so the server can add the
    // reports up.
    EXPECT_EQ(nlohmann::json::parse(bodies[1])["extraParameters"].dump(), "[]");
    EXPECT_LE(nlohmann::json::parse(bodies[0])["events"].size(), static_cast<std::size_t>(ServerReporter::kMaxBatchEvents));
    EXPECT_EQ(ReporterErrors(host), 0);
}

// A full disk: the events are kept in memory, the run of failed writes is one line, and the file
// catches up whole once it can be written.
TEST(ServerReporter, ABatchFileThatCannotBeWrittenCatchesUpLater) {
    TestHost host;
    EventReporter::SetChannel(EventSendChannel::Server);
    SendEvents(3);
    // Writes past this size fail with EFBIG, as on a full disk; only this thread writes meanwhile.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the size limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error the journal can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    // Leaves 600 bytes above the current size, too little for all ten events, so the writing fails
    // partway. Only the soft limit is lowered, because it can be raised again afterwards.
    full.rlim_cur = static_cast<rlim_t>(fs::file_size(ServerReporter::logPath()) + 600);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    SendEvents(10, "full");
    // Read into a variable and checked only after the limit is restored, so that no test output is
    // written under it.
    const bool failing = Server()->journal().failing();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(failing);
    EXPECT_EQ(ReporterErrors(host), 1) << "ten events, one line";
    // 3 + 10 = 13 events are in memory, but they did not all fit into the file.
    EXPECT_LT(StoredCount(), 13);
    EXPECT_EQ(Stored().damaged, 0) << "a cut-short record is taken back";
    SendEvents(1, "after");
    EXPECT_FALSE(Server()->journal().failing());
    EXPECT_EQ(host.CountLines("is written again"), 1);
    // One successful write brings everything back: 3 before, 10 during the failure and 1 after it.
    EXPECT_EQ(StoredCount(), 14);
    EXPECT_EQ(Stored().damaged, 0);
}

// Each case overwrites the batch file and starts the reporter anew. Whatever can be read is kept,
// and a damaged file is saved under another name before a clean one takes its place, so its
// contents are not lost.
TEST(ServerReporter, TheBatchFileSurvivesRestartsAndABadOneIsMovedAside) {
    TestHost host;
    EventReporter::SetChannel(EventSendChannel::Server);
    SendEvents(4);
    const std::string stored = ReadFile(ServerReporter::logPath());
    // Clearing the channels drops the reporter; setting them again makes a new one that reads the
    // file, which stands in for a restart.
    EventReporter::SetChannel(EventSendChannel::None);
    EventReporter::SetChannel(EventSendChannel::Server);
    EXPECT_EQ(Server()->mainData().events.size(), 4u) << "restored from the file";

    ServerEventData legacy = ServerEventData::Create();
    legacy.events.emplace_back(EventerArgs("old0"));
    legacy.events.emplace_back(EventerArgs("old1"));
    const std::string legacyText = legacy.GetSendStr();
    // A journal with a record broken in the middle, and one cut short at its end.
    const std::string brokenMiddle = std::string(stored).insert(stored.find("\nE ") + 1, "E {not an event\n");
    // Has no closing brace and no newline, like a write that was interrupted.
    const std::string cutShort = stored + "E {\"eventName\":\"half";

    struct Case {
        const char* name;
        std::string text;
        int kept; // events read back
        bool movedAside;
    };
    for (const Case& c :
         std::vector<Case>{{"ten characters", "0123456789", 0, false},
                           {"not JSON", "{{{{ broken batch", 0, true},
                           {"wrong member kind", R"({"appId":5,"events":[]})", 0, true},
                           {"events not a list", legacyText.substr(0, legacyText.find("\"events\":[")) + "\"events\":{}}", 0, true},
                           {"not a journal", "X 1\nY 2\nZ 3\n", 0, true},
                           {"batch file of an earlier version", legacyText, 2, false},
                           {"a broken record", brokenMiddle, 4, true},
                           {"a last record cut short", cutShort, 4, true}}) {
        std::ofstream(ServerReporter::logPath(), std::ios::binary | std::ios::trunc) << c.text;
        // Clears the lines of the case before, so the error count below belongs to this case
        // alone.
        host.ClearLog();
        EventReporter::SetChannel(EventSendChannel::None);
        EventReporter::SetChannel(EventSendChannel::Server);
        EXPECT_EQ(Server()->journal().heldCount(), c.kept) << c.name;
        int aside = 0;
        for (const auto& e : fs::directory_iterator(host.persistentDir()))
            if (e.path().filename().string().rfind(std::string(ServerReporter::kLogFileName) + ".corrupt-", 0) == 0) {
                ++aside;
                // The file set aside must hold the damaged text byte for byte.
                EXPECT_EQ(ReadFile(e.path().string()), c.text) << c.name;
                // Removed so that the next case starts with none and can count its own.
                fs::remove(e.path());
            }
        EXPECT_EQ(aside, c.movedAside ? 1 : 0) << c.name;
        EXPECT_EQ(ReporterErrors(host), c.movedAside ? 1 : 0) << c.name;
        EXPECT_EQ(StoredCount(), c.kept) << c.name << ": the file is rewritten clean";
        SendEvents(1, "next");
        // An event sent afterwards must still be added to the rewritten file.
        EXPECT_EQ(StoredCount(), c.kept + 1) << c.name;
    }
}

// The journal's reader takes any bytes: no crash, no half-read record, a defined result.
TEST(ServerEventJournal, AnyBytesGiveADefinedResult) {
    TestHost host;
    EventReporter::SetChannel(EventSendChannel::Server);
    Receiver receiver;
    // Refuses the batch, so the file holds both kinds of content: 20 events in a sealed batch and
    // 2 collecting behind it.
    receiver.Answer(200, R"({"errorCode":3})");
    EventReporter::SetReportUrl(receiver.server.Url("/stats"));
    SendEvents(22);
    ASSERT_GE(host.FrameUntil([] { return !ServerReporter::isSending(); }), 0);
    const std::string text = ReadFile(ServerReporter::logPath());
    ASSERT_TRUE(Stored().sealed);
    // A fixed seed makes the same damage on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 400; ++i) {
        std::string s = text;
        // One to four edits per round, each of which inserts a byte, overwrites one, cuts the text
        // off or removes up to 40 bytes.
        for (int edits = 1 + static_cast<int>(rng() % 4); edits > 0; --edits) {
            // The position may be the very end of the text. Inserting and cutting accept that,
            // while the other two edits check for it.
            const std::size_t at = rng() % (s.size() + 1);
            switch (rng() % 4) {
                case 0: s.insert(at, 1, static_cast<char>(rng() % 256)); break;
                case 1:
                    if (at < s.size()) s[at] = static_cast<char>(rng() % 256);
                    break;
                case 2: s.resize(at); break;
                default:
                    if (at < s.size()) s.erase(at, 1 + rng() % 40);
                    break;
            }
        }
        const auto c = ServerEventJournal::Parse(s, ServerEventData());
        // These bounds hold for any input: no more damaged records than records, and no more
        // events than the original text has characters.
        EXPECT_LE(c.damaged, c.records);
        EXPECT_LE(c.open.events.size() + (c.sealed ? c.sealed->events.size() : 0), text.size());
        if (c.sealed) {
            // A sealed batch without a request id could not be recognised when it is repeated, so
            // the reader must never return one.
            EXPECT_FALSE(c.sealed->requestId.empty());
        }
    }
}

// Here backslashes and quotes are removed from the result text, so x\y"z becomes xyz; the server
// batch keeps them.
TEST(ServerAppsflyerData, ResultTextLosesBackslashesAndQuotes) {
    TestHost host;
    auto map = ServerAppsflyerData::Refresh(EventerArgs("e").SetChannel("x\\y\"z").SetCoin("2"));
    EXPECT_EQ(*map->Find("originalResult"), "xyz");
    EXPECT_EQ(*map->Find("eventName"), "e");
    // A token that was never set still appears, as a coin entry with an empty value.
    EXPECT_EQ(*map->Find("assets"), R"([{"name":"dollar","value":"2"},{"name":"coin","value":""}])");
    EXPECT_EQ(*map->Find("specificationVersion"), "1.0.0");
    // This refills the map that was checked above, so the expectations for the first event have to
    // come before it. Anyone who keeps the map sees the latest event, not the one it was made for.
    EventerArgs args = EventReporter::ServerArgs("srv");
    EXPECT_EQ(args.channel, EventSendChannel::Appsflyer | EventSendChannel::Server);
    EXPECT_EQ(args.eventValues, map) << "one shared map, updated in place";
    EXPECT_EQ(*map->Find("eventName"), "srv");
}
