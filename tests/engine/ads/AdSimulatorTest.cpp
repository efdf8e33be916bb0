#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/AdSimulator.h"
#include "engine/json/JsonError.h"
#include "support/EngineHost.h"

namespace LorqTest {
namespace {

using Eng::AdSimulator;

// Records the callbacks of one unit in order, by short names.
class AdSimulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdSimulator::Reset();
        AdSimulator::onRewardedLoaded.Add([this](const std::string&, const Eng::AdInfo&) { calls.push_back("loaded"); });
        AdSimulator::onRewardedLoadFailed.Add([this](const std::string&, const Eng::AdErrorInfo&) { calls.push_back("no_fill"); });
        AdSimulator::onRewardedDisplayed.Add([this](const std::string&, const Eng::AdInfo&) { calls.push_back("displayed"); });
        AdSimulator::onRewardedDisplayFailed.Add(
            [this](const std::string&, const Eng::AdErrorInfo&, const Eng::AdInfo&) { calls.push_back("display_failed"); });
        AdSimulator::onRewardedReceivedReward.Add(
            [this](const std::string&, const std::string&, const Eng::AdInfo&) { calls.push_back("reward"); });
        AdSimulator::onRewardedHidden.Add([this](const std::string&, const Eng::AdInfo&) { calls.push_back("hidden"); });
    }
    void TearDown() override { AdSimulator::Reset(); }

    void Configure(const char* pJson) { AdSimulator::Configure(Eng::AdSimulatorConfig::FromJson(nlohmann::ordered_json::parse(pJson))); }

    EngineHost host;
    std::vector<std::string> calls;
};

TEST_F(AdSimulatorTest, ScriptedShowsDeliverTheirCallbacksInOrderOnLaterFrames) {
    struct Case {
        const char* outcome;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"watch", {"displayed", "reward", "hidden"}},
        {"reward_before_hidden", {"displayed", "reward", "hidden"}},
        {"reward_after_hidden", {"displayed", "hidden", "reward"}},
        {"closed_early", {"displayed", "hidden"}},
        {"display_failed", {"display_failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        Configure((std::string(R"({"loadSeconds":0.5,"showSeconds":2,"shows":[")") + c.outcome + R"("]})").c_str());
        AdSimulator::LoadRewardedAd("r1");
        EXPECT_FALSE(AdSimulator::IsRewardedAdReady("r1"));
        host.AdvanceGame(0.6f);
        ASSERT_TRUE(AdSimulator::IsRewardedAdReady("r1"));
        calls.clear();
        AdSimulator::ShowRewardedAd("r1");
        EXPECT_TRUE(calls.empty()) << "no callback inside the call";
        EXPECT_FALSE(AdSimulator::IsRewardedAdReady("r1")) << "an ad is shown once";
        host.AdvanceGame(2.1f);
        EXPECT_EQ(calls, c.expected);
        EXPECT_FALSE(AdSimulator::overlay().visible);
    }
}

TEST_F(AdSimulatorTest, LoadsFollowTheScriptThenTheFillRate) {
    Configure(R"({"loadSeconds":0,"fillRate":0,"loads":["no_fill","fill"]})");
    for (int i = 0; i < 3; ++i) {
        AdSimulator::LoadRewardedAd("r1");
        host.Frame(2);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"no_fill", "loaded", "no_fill"}));
}

TEST_F(AdSimulatorTest, AnAdThatExpiresIsReadyWhenChosenAndGoneTheNextFrame) {
    Configure(R"({"loadSeconds":0,"shows":["not_ready"]})");
    AdSimulator::LoadRewardedAd("r1");
    host.Frame(2);
    EXPECT_TRUE(AdSimulator::IsRewardedAdReady("r1"));
    EXPECT_TRUE(AdSimulator::IsRewardedAdReady("r1"));
    host.Frame();
    EXPECT_FALSE(AdSimulator::IsRewardedAdReady("r1"));
}

TEST_F(AdSimulatorTest, ClosingBeforeTheCountdownEndsPaysNothing) {
    Configure(R"({"loadSeconds":0,"showSeconds":30})");
    AdSimulator::LoadRewardedAd("r1");
    host.Frame(2);
    calls.clear();
    AdSimulator::ShowRewardedAd("r1");
    host.AdvanceReal(10);
    ASSERT_TRUE(AdSimulator::overlay().visible);
    EXPECT_TRUE(AdSimulator::overlay().rewarded);
    EXPECT_EQ(AdSimulator::overlay().secondsLeft, 20);
    AdSimulator::PressClose();
    EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "hidden"}));
    EXPECT_FALSE(AdSimulator::overlay().visible);
}

TEST_F(AdSimulatorTest, BadSimulatorSettingsNameTheMember) {
    struct Case {
        const char* json;
        const char* member;
    };
    const Case cases[] = {
        {R"([1])", "adSimulator: expected an object"},
        {R"({"loadSeconds":"soon"})", "adSimulator.loadSeconds"},
        {R"({"showSeconds":-1})", "adSimulator.showSeconds"},
        {R"({"fillRate":1.5})", "adSimulator.fillRate"},
        {R"({"shows":"watch"})", "adSimulator.shows"},
        {R"({"shows":["watch","explode"]})", "adSimulator.shows[1]"},
        {R"({"loads":["fill",3]})", "adSimulator.loads[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Eng::AdSimulatorConfig::FromJson(nlohmann::ordered_json::parse(c.json));
            ADD_FAILURE() << "accepted";
        } catch (const Eng::JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(Eng::AdSimulatorConfig::FromJson(nullptr).showSeconds, 5) << "no entry: the defaults";
}

} // namespace
} // namespace LorqTest
