/*
 * Checks the text that the logger hands to the host's log and the exception it raises. TestHost
 * captures the output: an error appears both in host.errors and in host.lines, other messages in
 * host.lines. ClearLog is called right before the calls under test, so that the counts cover only
 * those.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"

#include <regex>

#include "framework/base/TLogger.h"
#include "support/TestHost.h"

using namespace Lorq;
using LorqTest::TestHost;

TEST(TLogger, DecoratedLineCarriesTimeFrameAndTag) {
    TestHost host;
    host.Frame(1017);
    const std::string line = TLogger::GetLogFormat("ready");
    // The time parts have no leading zeros: 9:5:3.7 fits the pattern, 09:05:03.7 does not.
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(([1-9]?\d):([1-5]?\d):([1-5]?\d)\.(\d{1,3})-18: \[Lorq\] -->ready)"))) << line;
}

TEST(TLogger, LevelsAndChannels) {
    TestHost host;
    host.ClearLog();
    TLogger::Ad("a");
    TLogger::UI("u");
    TLogger::Sdk("s");
    TLogger::Asset("as");
    TLogger::Updater("up");
    TLogger::Line("plain");
    TLogger::DebugNoTime("nt");
    TLogger::Debug(42); // objects write nothing
    EXPECT_EQ(host.lines, (std::vector<std::string>{"T_AD=a", "T_UI=u", "T_SDK=s", "T_ASSET=as", "T_UPDATE=up", "plain", "nt"}));

    // One line per entry: raw multi-line address dumps made error lines unreadable in logs.
    host.ClearLog();
    TLogger::Error("x");
    ASSERT_EQ(host.errors.size(), 1u);
    const std::string& err = host.errors[0];
    EXPECT_TRUE(err.ends_with("[Lorq] -->x")) << err;
    EXPECT_EQ(err.find('\n'), std::string::npos);
    EXPECT_EQ(host.lines.size(), 1u) << "no trace unless debugging";
}

TEST(TLogger, AtTheDebugLevelTheCallStackFollowsOnIndentedLinesWithNames) {
    TestHost host;
    Eng::Log::SetDebug(true);
    host.ClearLog();
    TLogger::Error("x");
    // Switched back before the assertions, since a failing ASSERT returns at once and would leave
    // the debug level on.
    Eng::Log::SetDebug(false);
    ASSERT_EQ(host.lines.size(), 2u);
    EXPECT_TRUE(host.lines[0].ends_with("[Lorq] -->x"));
    const std::string& trace = host.lines[1];
    EXPECT_TRUE(trace.starts_with("    at ")) << trace;
    // Each line break must be followed by the indent: ++at steps past it, seven characters are
    // compared there, and the next search resumes from that point. A trailing line break would
    // fail too.
    std::size_t at = 0;
    while ((at = trace.find('\n', at)) != std::string::npos) EXPECT_EQ(trace.compare(++at, 7, "    at "), 0) << trace;
    EXPECT_NE(trace.find("TLogger"), std::string::npos) << "frames are named, not raw addresses: " << trace;
}

TEST(TLogger, ToExRaisesTheFrameworkException) {
    try {
        TLogger::ToEx("bad");
        FAIL();
    } catch (const TvGameException& e) {
        // The prefix comes from ToEx, which was given only "bad".
        EXPECT_STREQ(e.what(), "ZK_bad");
    }
}

TEST(TLogger, LogExWritesMessageAndExceptionText) {
    TestHost host;
    TLogger::LogEx(TvGameException("ZK_oops"), "ctx");
    ASSERT_EQ(host.errors.size(), 1u);
    // LogEx adds no prefix of its own to the exception text; it follows the message after one
    // space.
    EXPECT_TRUE(host.errors[0].ends_with("-->ctx ZK_oops")) << host.errors[0];
}
