/*
 * Runs HTTP requests against a loopback server owned by the test, so that delays, dropped
 * connections and stalls happen on real transfers. A request is created, given its headers and
 * limits, and then sent; the test moves it on by calling HttpClient::Poll until it is done, and
 * reads result, text and error after that. Requests within a test are in flight together, so
 * nothing may depend on the order in which they reach the server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "support/EngineHost.h"
#include "support/LoopbackServer.h"

using Eng::HttpClient;
using Eng::HttpRequest;
using LorqTest::LoopbackServer;

namespace {

// Polls as the frame loop would until the request is done (wall clock: the server is real).
bool PollUntilDone(HttpRequest& pRequest, double pMaxSeconds = 10) {
    // The deadline turns a request that never ends into a failed test instead of a hung run. The
    // steady clock is used because changes to the system time do not move it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(pMaxSeconds);
    while (!pRequest.isDone() && std::chrono::steady_clock::now() < until) {
        HttpClient::Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Asks once more after the loop, so a request that finished in the very last poll still counts
    // as done.
    return pRequest.isDone();
}

} // namespace

TEST(HttpRequest, GetPostAndFormReachTheServerAsSent) {
    LorqTest::EngineHost host;
    LoopbackServer server;
    // Puts method, raw body, parsed fields and content type into one string with bars between, so
    // one comparison shows what arrived.
    server.Handle("/echo", [](const LoopbackServer::Request& r) {
        std::string fields;
        for (const auto& [k, v] : r.params) fields += k + "=" + v + ";";
        return LoopbackServer::Answer{200, r.method + "|" + r.body + "|" + fields + "|" + r.contentType, "text/plain"};
    });

    auto get = HttpRequest::Get(server.Url("/echo?a=1"));
    ASSERT_TRUE(get->SetRequestHeader("X-Test", "yes"));
    get->Send();
    auto post = HttpRequest::Post(server.Url("/echo"), "{\"k\":1}");
    post->Send();
    auto form = HttpRequest::PostForm(server.Url("/echo"), {{"name", "fruit"}, {"n", "2"}});
    form->Send();
    // Poll is not tied to one request, so waiting for the first also drives the other two.
    for (auto* r : {get.get(), post.get(), form.get()}) ASSERT_TRUE(PollUntilDone(*r)) << r->url();

    EXPECT_EQ(get->result(), HttpRequest::Result::Success);
    EXPECT_EQ(get->text(), "GET||a=1;|");
    EXPECT_EQ(get->downloadProgress(), 1.0f);
    EXPECT_EQ(post->text(), "POST|{\"k\":1}||"); // a raw body gets no content type
    // The 19 characters reach into the second field's value; the rest, with the content type, is
    // left unchecked. The fields come back with n before name, although name was given first.
    EXPECT_EQ(form->text().substr(0, 19), "POST||n=2;name=frui");
    // The three arrive in any order.
    int withHeader = 0;
    // A GET with the header adds 1 and another method adds 100, so a total of 1 means one GET
    // carried it and no POST did; a leak into one POST would give 101.
    for (const auto& r : server.requests()) {
        auto h = r.headers.find("X-Test");
        if (h != r.headers.end() && h->second == "yes") withHeader += r.method == "GET" ? 1 : 100;
    }
    EXPECT_EQ(withHeader, 1) << "the header reached the GET only";
}

TEST(HttpRequest, FailuresReadAsTheirKindWithAnErrorText) {
    LorqTest::EngineHost host;
    LoopbackServer server;
    server.Serve("/partial", std::string(4000, 'x'));
    server.DropAfter("/partial", 1000);
    server.Serve("/slow", "late");
    // Ten times the 0.2 s time-out set below, so the time-out is sure to come first.
    server.Delay("/slow", std::chrono::milliseconds(2000));
    server.Serve("/stall", "never");
    server.Stall("/stall");
    server.Serve("/big", std::string(100000, 'x'));

    struct Case {
        const char* name;
        std::shared_ptr<HttpRequest> request;
        HttpRequest::Result result;
    };
    auto slow = HttpRequest::Get(server.Url("/slow"));
    slow->SetTimeout(0.2);
    // No time-out of its own: the stall limit still ends it.
    auto stall = HttpRequest::Get(server.Url("/stall"));
    stall->SetStallLimits(0.5, 1);
    auto big = HttpRequest::Get(server.Url("/big"));
    big->SetMaxBytes(1000);
    // An error status is a ProtocolError because the server did answer. The other cases end
    // without a complete, accepted answer and read as ConnectionError.
    std::vector<Case> cases = {
        {"404", HttpRequest::Get(server.Url("/missing")), HttpRequest::Result::ProtocolError},
        {"dropped mid-body", HttpRequest::Get(server.Url("/partial")), HttpRequest::Result::ConnectionError},
        {"slow answer past its time-out", slow, HttpRequest::Result::ConnectionError},
        {"stalled transfer without a time-out", stall, HttpRequest::Result::ConnectionError},
        {"nobody listening", HttpRequest::Get("http://127.0.0.1:1/x"), HttpRequest::Result::ConnectionError},
        {"file scheme", HttpRequest::Get("file:///etc/passwd"), HttpRequest::Result::ConnectionError},
        {"ftp scheme", HttpRequest::Get("ftp://127.0.0.1/x"), HttpRequest::Result::ConnectionError},
        {"an answer over its byte limit", big, HttpRequest::Result::ConnectionError},
    };
    // Sending everything before waiting lets the slow cases overlap, so the test takes about as
    // long as the longest one and not their sum.
    for (auto& c : cases) c.request->Send();
    for (auto& c : cases) {
        ASSERT_TRUE(PollUntilDone(*c.request, 5)) << c.name;
        EXPECT_EQ(c.request->result(), c.result) << c.name;
        EXPECT_FALSE(c.request->error().empty()) << c.name;
    }
    // Relies on the 404 case staying first in the table.
    EXPECT_EQ(cases[0].request->responseCode(), 404);
    EXPECT_EQ(big->error(), "the answer is larger than 1000 bytes");
    // Going over the limit leaves a count of 0, not the part that had arrived by then.
    EXPECT_EQ(big->downloadedBytes(), 0u);
}

TEST(HttpRequest, RefusesHeadersThatCouldForgeOthers) {
    LorqTest::EngineHost host;
    auto request = HttpRequest::Get("http://127.0.0.1:1/");
    // A line break in a value would end this header and begin a second one on the wire.
    EXPECT_FALSE(request->SetRequestHeader("X-A", "1\r\nX-Injected: 2"));
    EXPECT_FALSE(request->SetRequestHeader("X-A\nB", "1"));
    // The colon separates name from value, so it cannot be part of a name.
    EXPECT_FALSE(request->SetRequestHeader("X:A", "1"));
    EXPECT_FALSE(request->SetRequestHeader("", "1"));
    // A refused call stores nothing, even where the name alone was acceptable.
    EXPECT_FALSE(request->HasRequestHeader("X-A"));
    EXPECT_TRUE(request->SetRequestHeader("User-Agent", "me"));
    // Header names are compared without regard to case.
    EXPECT_TRUE(request->HasRequestHeader("user-agent"));
}

TEST(HttpRequest, AbortAndDestroyWhileRunningAreSafe) {
    LorqTest::EngineHost host;
    LoopbackServer server;
    server.Serve("/slow", "late");
    server.Delay("/slow", std::chrono::milliseconds(3000));
    auto aborted = HttpRequest::Get(server.Url("/slow"));
    aborted->Send();
    {
        // Its only pointer in the test goes at the end of the block, after one poll and before the
        // answer is due, so the next poll runs with the request already let go.
        auto dropped = HttpRequest::Get(server.Url("/slow"));
        dropped->Send();
        HttpClient::Poll();
    }
    HttpClient::Poll();
    aborted->Abort();
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(aborted->result(), HttpRequest::Result::ConnectionError);
    // Both the aborted and the dropped request are gone from the client at once, without waiting
    // out the 3 s delay.
    EXPECT_EQ(HttpClient::runningCount(), 0);
}
