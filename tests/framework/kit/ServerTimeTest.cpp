/*
 * Checks how ServerTime reads, formats and fetches the time. The parsing and date tests call it
 * directly; the others point it at a loopback server, start the tick and run frames until the
 * answer or a log line shows up. The service host is set before StartTick, and currentTime stays 0
 * until a usable answer arrives, which is what the waits look for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/kit/ServerTime.h"
#include "framework/persistence/PersistHelper.h"
#include "support/LoopbackServer.h"
#include "support/TestFiles.h"
#include "support/TestHost.h"

using Lorq::Kit::ServerTime;
using LorqTest::LoopbackServer;
using LorqTest::TestHost;

TEST(ServerTime, AnswerParsing) {
    struct Case {
        std::string text;
        bool ok;
        std::int64_t seconds;
    };
    // The number stands between the first equals sign and a second one, if there is one, and a
    // closing semicolon is accepted. Milliseconds are cut to seconds: 1700000000999 / 1000 gives
    // 1700000000.
    const std::vector<Case> cases = {
        {"data=1700000000999", true, 1700000000}, // truncated, not rounded
        {"QZOutputJson=1700000000000;", true, 1700000000},
        {"x=1700000000000=5", true, 1700000000},
        {"", false, 0},
        {"no equals sign", false, 0},
        {"a=", false, 0},
        {"a=12ab", false, 0},
        {"a=-5000", false, 0},
        {"a=99999999999999999999999", false, 0},
        // Only 2000-01-01 up to 2200-01-01 (excluded) is a time.
        {"a=946684800000", true, 946684800},
        {"a=946684799999", false, 0},
        {"a=7258118399999", true, 7258118399},
        {"a=7258118400000", false, 0},
        {"a=5", false, 0},
        {LorqTest::ReadFile(LorqTest::Fixture("answers/time-answer-ms-after-2262.txt")), false, 0}, // past 2262
    };
    for (const Case& c : cases) {
        std::int64_t s = 0;
        EXPECT_EQ(ServerTime::ParseAnswer(c.text, s), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(s, c.seconds) << c.text;
        }
    }
}

TEST(ServerTime, DatesOfTheWholeRangeAndBeyondFormatWithoutOverflow) {
    EXPECT_EQ(ServerTime::GetDateStr(1700000000), "2023-11-14 22:13:20");
    EXPECT_EQ(ServerTime::GetDateStr(7258118399), "2199-12-31 23:59:59");
    // In nanoseconds this is 9223372037000000000, just above the signed 64-bit maximum of
    // 9223372036854775807.
    EXPECT_EQ(ServerTime::GetDateStr(9223372037), "2262-04-11 23:47:17") << "past the nanosecond clock's end";
    EXPECT_EQ(ServerTime::GetDateStr(INT64_MAX), "9999-12-31 23:59:59") << "held to the last formattable second";
    EXPECT_EQ(ServerTime::GetDateStr(-1), "1969-12-31 23:59:59");
}

TEST(ServerTime, AnAnswerPastTheRangeIsRefusedAndAskedAgain) {
    TestHost host;
    LoopbackServer server;
    server.Serve(ServerTime::kQueryPath, LorqTest::ReadFile(LorqTest::Fixture("answers/time-answer-ms-after-2262.txt")), "text/plain");
    ServerTime::SetServiceHost(server.Url());
    ServerTime::StartTick();
    ASSERT_GE(host.FrameUntil([&] { return host.LogContains("unusable time answer"); }), 0);
    EXPECT_EQ(ServerTime::currentTime, 0);
    EXPECT_FALSE(ServerTime::isNewDayLogin());
    EXPECT_EQ(ServerTime::GetToday(), "") << "no day is stored from a refused answer";
    server.Serve(ServerTime::kQueryPath, "t=1700000000000", "text/plain");
    // A refused answer is asked for again after five seconds, so 5.1 is enough to bring the new
    // request.
    host.AdvanceReal(5.1);
    ASSERT_GE(host.FrameUntil([] { return ServerTime::currentTime > 0; }), 0);
    EXPECT_EQ(ServerTime::GetToday(), "20231114");
}

TEST(ServerTime, FirstAnswerStartsTheClockAndTheNewDay) {
    TestHost host;
    LoopbackServer server;
    server.Serve(ServerTime::kQueryPath, "t=1700000000500", "text/plain"); // 2023-11-14 UTC
    // The day before is stored ahead of the first answer, so the answer's 20231114 counts as a new
    // day.
    Lorq::PersistHelper::SetString(ServerTime::kDayKey, "20231113");
    ServerTime::SetServiceHost(server.Url());
    ServerTime::StartTick();
    ASSERT_GE(host.FrameUntil([] { return ServerTime::currentTime > 0; }), 0);
    EXPECT_EQ(ServerTime::currentTime, 1700000000);
    EXPECT_TRUE(ServerTime::isNewDayLogin());
    EXPECT_EQ(ServerTime::GetToday(), "20231114");
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // stamp's value open.
    EXPECT_EQ(seen[0].query.rfind("stamp=", 0), 0u);
    // The once-a-second tick carries the clock on by the whole real seconds since the answer,
    // which came a few frames after the tick started.
    host.AdvanceReal(4.1);
    EXPECT_EQ(ServerTime::currentTime, 1700000003);
}

TEST(ServerTime, AFailedAnswerAsksAgainFiveRealSecondsLater) {
    TestHost host;
    LoopbackServer server;
    server.Serve(ServerTime::kQueryPath, "t=1700000000000", "text/plain");
    // One round of asking uses up three attempts, so three failures make the whole round fail. The
    // server has still seen 3 requests at 4.5 seconds, and the fourth comes once 4.5 + 0.6 = 5.1
    // have passed.
    server.FailFirst(ServerTime::kQueryPath, {500, 500, 500});
    ServerTime::SetServiceHost(server.Url());
    ServerTime::StartTick();
    ASSERT_GE(host.FrameUntil([&] { return host.LogContains("asking again in 5 s"); }), 0);
    EXPECT_EQ(ServerTime::currentTime, 0) << "no answer: the clock stays at 0";
    host.AdvanceReal(4.5);
    EXPECT_EQ(server.RequestCount(ServerTime::kQueryPath), 3);
    host.AdvanceReal(0.6);
    ASSERT_GE(host.FrameUntil([] { return ServerTime::currentTime > 0; }), 0);
    EXPECT_EQ(server.RequestCount(ServerTime::kQueryPath), 4);
    EXPECT_EQ(ServerTime::currentTime, 1700000000);
}
