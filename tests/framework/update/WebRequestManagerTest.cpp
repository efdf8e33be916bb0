/*
 * Runs web requests end to end: each test pairs a TestHost with a LoopbackServer, gets operations
 * from TovlinApp::Web(), sets their options and callbacks, then pumps frames until a callback has
 * changed a captured local. The server side is scripted per path, with statuses, delays, cut
 * transfers or handlers, so one test fixes both what is sent and what comes back. Locals start at
 * a value no callback delivers, which keeps "not called yet" apart from "called with an empty
 * result". The tests cover retries, exclusive options, callbacks that change the manager while it
 * runs, and pooled operations.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "framework/app/TovlinApp.h"
#include "framework/update/WebRequestManager.h"
#include "support/LoopbackServer.h"
#include "support/TestHost.h"
#include "support/TestPng.h"

using namespace Lorq;
using LorqTest::LoopbackServer;
using LorqTest::TestHost;

TEST(WebRequestManager, AttemptsEndInTheAnswerOrOneEmptyResult) {
    struct Case {
        const char* name;
        std::vector<int> failFirst; // statuses before the real answer
        int count;                  // attempts (0: the default)
        int expectRequests;
        std::string expectText;
    };
    // The first case queues four 500s although three attempts are expected, so a fourth attempt
    // would show as a request count of 4.
    const std::vector<Case> cases = {
        {"always 500: three attempts, then empty", {500, 500, 500, 500}, 0, 3, ""},
        {"404 then 200: two attempts and the body", {404}, 0, 2, "body"},
        {"SetCount(1) gives one attempt", {500}, 1, 1, ""},
        {"success at once", {}, 0, 1, "body"},
    };
    for (const Case& c : cases) {
        TestHost host;
        LoopbackServer server;
        server.Serve("/f", "body");
        server.FailFirst("/f", c.failFirst);
        int calls = 0;
        // A failed request delivers an empty string, so the start value has to be something else.
        std::string text = "unset";
        WebRequestOperation* op = TovlinApp::Web()->Request(server.Url("/f"));
        op->OnComplete([&](const std::string& t) { ++calls, text = t; });
        if (c.count) op->SetCount(c.count);
        ASSERT_GE(host.FrameUntil([&] { return calls > 0; }), 0) << c.name;
        // The extra frames give a second callback the chance to show up in the count, and give the
        // manager the later pass in which it releases the operation.
        host.Frame(3);
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(text, c.expectText) << c.name;
        EXPECT_EQ(server.RequestCount("/f"), c.expectRequests) << c.name;
        // One error line per failed attempt, naming the URL.
        EXPECT_EQ(host.CountLines(server.Url("/f")), c.expectRequests - (c.expectText.empty() ? 0 : 1)) << c.name;
        EXPECT_EQ(TovlinApp::Web()->requestCount(), 0) << c.name << ": released a pass after completing";
    }
}

// A server that is away for one second from the first request: attempts spaced by the growing
// delay outlast it; attempts at once (the delay 0) all fail within milliseconds.
TEST(WebRequestManager, AttemptsAreSpacedSoAShortOutageCostsNoRequest) {
    for (const double delay : {WebRequestOperation::kFirstRetryDelay, 0.0}) {
        SCOPED_TRACE("first retry delay " + std::to_string(delay));
        TestHost host;
        LoopbackServer server;
        // Guards the attempt times shared by the server's handler and the test body, which takes
        // the same lock before reading them.
        std::mutex lock;
        std::optional<std::chrono::steady_clock::time_point> first;
        std::vector<double> at; // seconds after the first attempt
        server.Handle("/blip", [&](const LoopbackServer::Request&) {
            std::lock_guard guard(lock);
            const auto now = std::chrono::steady_clock::now();
            // The outage is timed from the first request, not from server start, so at[0] is 0 and
            // the first attempt falls inside it however slowly the test starts.
            if (!first) first = now;
            at.push_back(std::chrono::duration<double>(now - *first).count());
            if (at.back() < 1.0) return LoopbackServer::Answer{503, "away", "text/plain"};
            return LoopbackServer::Answer{200, "back", "text/plain"};
        });
        std::string text = "unset";
        TovlinApp::Web()->Request(server.Url("/blip"))->SetRetryDelay(delay)->OnComplete([&](const std::string& t) { text = t; });
        ASSERT_GE(host.FrameUntil([&] { return text != "unset"; }, 10), 0);
        std::lock_guard guard(lock);
        // Both delays must use exactly three attempts, the default count; this also protects the
        // indexing below.
        ASSERT_EQ(at.size(), 3u);
        std::printf("blip server: first retry delay %.1f s: attempts at %.3f, %.3f, %.3f s -> \"%s\"\n", delay, at[0], at[1], at[2],
                    text.c_str());
        if (delay > 0) {
            EXPECT_EQ(text, "back");
            // With at least 0.5 s before the second attempt and 1.0 s more before the third, the
            // third arrives at 1.5 s or later, past the 1.0 s outage, and gets the 200.
            EXPECT_GE(at[1], 0.5);
            EXPECT_GE(at[2] - at[1], 1.0) << "each wait is longer than the one before";
        } else {
            EXPECT_EQ(text, "");
            EXPECT_LT(at[2], 1.0);
        }
    }
}

TEST(WebRequestManager, BrokenTransfersFailLikeServerErrors) {
    TestHost host;
    LoopbackServer server;
    server.Serve("/drop", std::string(5000, 'z'));
    server.DropAfter("/drop", 100);
    server.Serve("/slow", "late");
    server.Delay("/slow", std::chrono::milliseconds(3000));

    // Empty means the callback has not run; false means it ran with a null pointer, the data form
    // of a failed request.
    std::optional<bool> dropGotData;
    // The lambda's parameter type picks the OnComplete overload. The server cuts the 5000-byte
    // body after 100 bytes, and a partial body must not be delivered as data.
    TovlinApp::Web()->Request(server.Url("/drop"))->SetCount(2)->OnComplete([&](const std::vector<std::uint8_t>* d) {
        dropGotData = d != nullptr;
    });
    std::string slowText = "unset";
    // The answer is held back for 3000 ms, far beyond the time-out, and the single attempt makes
    // the first time-out final.
    TovlinApp::Web()->Request(server.Url("/slow"))->SetCount(1)->SetTimeOut(0.2)->OnComplete([&](const std::string& t) { slowText = t; });
    ASSERT_GE(host.FrameUntil([&] { return dropGotData.has_value() && slowText != "unset"; }, 5), 0);
    EXPECT_FALSE(*dropGotData);
    EXPECT_EQ(server.RequestCount("/drop"), 2);
    EXPECT_EQ(slowText, "");
}

TEST(WebRequestManager, BuilderRulesHeadersAndOneCallback) {
    TestHost host;
    LoopbackServer server;
    server.Handle("/echo", [](const LoopbackServer::Request& r) {
        return LoopbackServer::Answer{200, r.method + ":" + r.body + ":" + r.userAgent, "text/plain"};
    });

    // A form and a raw body exclude each other and the first one set wins: the later call logs a
    // message and leaves its own field unset. Both orders are tried.
    WebRequestOperation* formFirst = TovlinApp::Web()->Request(server.Url("/echo"));
    formFirst->SetBody(WebRequestOperation::Form{{"a", "1"}})->SetBody(std::string("raw"));
    EXPECT_TRUE(host.LogContains("已经设置了WWWForm, 请不要使用Body"));
    EXPECT_FALSE(formFirst->mBody.has_value());
    WebRequestOperation* bodyFirst = TovlinApp::Web()->Request(server.Url("/echo"));
    bodyFirst->SetBody(std::string("raw"))->SetBody(WebRequestOperation::Form{{"a", "1"}});
    EXPECT_TRUE(host.LogContains("已经设置了Body, 请不要使用WWWForm"));
    EXPECT_FALSE(bodyFirst->mForm.has_value());
    TovlinApp::Web()->CancelRequest(formFirst);

    std::string json, agent;
    int dataCalls = 0;
    // Replaces the raw body set earlier, since only mixing a body with a form is refused. The map
    // goes out as JSON, so the echo starts with POST:{"k":"v"}.
    bodyFirst->SetBody({{"k", "v"}}, 2)->OnComplete([&](const std::string& t) { json = t; });
    // Registered after the text callback, yet the text callback must still be the one that runs.
    bodyFirst->OnComplete([&](const std::vector<std::uint8_t>*) { ++dataCalls; });
    TovlinApp::Web()
        ->Request(server.Url("/echo"))
        ->SetHeader(std::map<std::string, std::string>{{"User-Agent", "mine"}})
        ->OnComplete([&](const std::string& t) { agent = t; });
    ASSERT_GE(host.FrameUntil([&] { return !json.empty() && !agent.empty(); }), 0);
    EXPECT_EQ(json, std::string("POST:{\"k\":\"v\"}:") + WebRequestOperation::kDefaultUserAgent);
    EXPECT_EQ(dataCalls, 0) << "with a text callback set, the data callback is not called";
    // The echo is method:body:agent. Without a body the request is a GET with nothing between the
    // colons, and the header given replaces the default agent.
    EXPECT_EQ(agent, "GET::mine");
}

TEST(WebRequestManager, CallbacksMayRequestCancelAndResetDuringThePass) {
    TestHost host;
    LoopbackServer server;
    server.Serve("/a", "a");
    server.Serve("/slow", "s");
    server.Delay("/slow", std::chrono::milliseconds(3000));

    // a's callback cancels a running request, cancels itself, and starts a new one.
    int slowCalls = 0, nextCalls = 0, aCalls = 0;
    WebRequestOperation* slow = TovlinApp::Web()->Request(server.Url("/slow"))->OnComplete([&](const std::string&) { ++slowCalls; });
    // Declared before the request so that the lambda can capture it by reference; it is assigned
    // by the time a frame runs the callback.
    WebRequestOperation* a = nullptr;
    a = TovlinApp::Web()->Request(server.Url("/a"))->OnComplete([&](const std::string&) {
        ++aCalls;
        TovlinApp::Web()->CancelRequest(slow);
        TovlinApp::Web()->CancelRequest(a);
        TovlinApp::Web()->Request(server.Url("/a"))->OnComplete([&](const std::string&) { ++nextCalls; });
    });
    ASSERT_GE(host.FrameUntil([&] { return nextCalls > 0; }), 0);
    host.Frame(3);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(slowCalls, 0) << "a cancelled request calls nothing";
    EXPECT_EQ(TovlinApp::Web()->requestCount(), 0);

    // A callback that resets the module registry.
    bool reset = false;
    // The flag is set after Init() returns, so waiting for it also shows that the reset completed
    // inside the callback.
    TovlinApp::Web()->Request(server.Url("/a"))->OnComplete([&](const std::string&) { TovlinApp::Init(), reset = true; });
    // Gives the manager a second request beside the one whose callback resets the registry.
    TovlinApp::Web()->Request(server.Url("/a"));
    ASSERT_GE(host.FrameUntil([&] { return reset; }), 0);
    host.Frame(2);
    std::string after;
    // Web() is fetched again rather than kept in a pointer across the reset.
    TovlinApp::Web()->Request(server.Url("/a"))->OnComplete([&](const std::string& t) { after = t; });
    ASSERT_GE(host.FrameUntil([&] { return !after.empty(); }), 0);
    EXPECT_EQ(after, "a");
}

TEST(WebRequestManager, AStaleHolderCannotCancelTheNextOwnersRequest) {
    TestHost host;
    LoopbackServer server;
    server.Serve("/a", "a");
    WebRequestManager* web = TovlinApp::Web();
    WebRequestOperation* first = web->Request(server.Url("/a"));
    // Read before the cancel, because the pooled object may then pass to another request.
    const auto firstSerial = first->serial();
    web->CancelRequest(first);
    std::string text;
    WebRequestOperation* second = web->Request(server.Url("/a"))->OnComplete([&](const std::string& t) { text = t; });
    // Without the same address the stale cancel below would prove nothing.
    ASSERT_EQ(second, first) << "the pool hands the same object out again";
    // The pointer now equals second, so only the old serial tells the manager that this caller no
    // longer owns the operation.
    web->CancelRequest(first, firstSerial);
    EXPECT_TRUE(web->IsActive(second, second->serial()));
    ASSERT_GE(host.FrameUntil([&] { return !text.empty(); }), 0);
    EXPECT_EQ(text, "a");
}

TEST(WebRequestManager, AnImageCallbackGetsTheDecodedImageOrNothing) {
    TestHost host;
    LoopbackServer server;
    server.Serve("/icon.png", LorqTest::SolidPng(3, 2, 0xff0000ff), "image/png");
    server.Serve("/bad.png", "not an image", "image/png");
    // The optional tells whether the callback ran, the pointer inside it whether there is an
    // image. The wait below tests only the optionals, so a null image also ends it.
    std::optional<std::shared_ptr<Eng::Texture2D>> good, bad;
    TovlinApp::Web()->Request(server.Url("/icon.png"))->OnComplete([&](std::shared_ptr<Eng::Texture2D> t) { good = t; });
    TovlinApp::Web()->Request(server.Url("/bad.png"))->OnComplete([&](std::shared_ptr<Eng::Texture2D> t) { bad = t; });
    ASSERT_GE(host.FrameUntil([&] { return good && bad; }), 0);
    ASSERT_TRUE(*good);
    EXPECT_EQ((*good)->width(), 3);
    EXPECT_EQ((*good)->height(), 2);
    EXPECT_FALSE(*bad) << "bytes that are not an image give no image";
}
