#include <gtest/gtest.h>

#include <regex>

#include "framework/base/TLogger.h"
#include "support/TestHost.h"

using namespace Lorq;
using LorqTest::TestHost;

TEST(TLogger, DecoratedLineCarriesTimeFrameAndTag) {
    TestHost host;
    host.Frame(1017);
    const std::string line = TLogger::GetLogFormat("ready");
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(([1-9]?\d):([1-5]?\d):([1-5]?\d)\.(\d{1,3})-18: \[Lorq\] -->ready)")))
        << line;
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
    TLogger::Debug(42);  // objects write nothing
    EXPECT_EQ(host.lines, (std::vector<std::string>{"T_AD=a", "T_UI=u", "T_SDK=s", "T_ASSET=as", "T_UPDATE=up", "plain", "nt"}));

    TLogger::Error("x");
    ASSERT_EQ(host.errors.size(), 1u);
    const std::string& err = host.errors[0];
    EXPECT_NE(err.find("[Lorq] -->x "), std::string::npos);
    EXPECT_GT(err.size(), err.find("-->x ") + 5);  // a stack trace follows the blank
}

TEST(TLogger, ToExRaisesTheFrameworkException) {
    try {
        TLogger::ToEx("bad");
        FAIL();
    } catch (const TvGameException& e) {
        EXPECT_STREQ(e.what(), "ZK_bad");
    }
}

TEST(TLogger, LogExWritesMessageAndExceptionText) {
    TestHost host;
    TLogger::LogEx(TvGameException("ZK_oops"), "ctx");
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("-->ctx ZK_oops "), std::string::npos);
}
