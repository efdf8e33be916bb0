/*
 * Follows ad shows from request to result and checks that each accepted show answers its caller
 * once and leaves the runtime ready for the next. Boot scripts the simulated network through the
 * settings, StartAndLoad brings the units in, and a show is then played out by advancing game
 * time, since its result comes in a later frame. Refused shows answer inside the call instead. The
 * remaining tests push load notices, a repeated start, a late user id and a reset into the runtime
 * to see that its state and subscriptions hold.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdSimulator.h"
#include "framework/ads/AdImpressionData.h"
#include "framework/ads/AdInst.h"
#include "framework/ads/AdSettingsFixture.h"
#include "framework/ads/MaxRuntime.h"
#include "framework/base/EventId.h"
#include "framework/events/EventManager.h"

namespace LorqTest {
namespace {

using Lorq::AdErrorCode;
using Lorq::AdLifeStatus;
using Lorq::AdType;

class AdShowResult : public AdSettingsFixture {};

// Every order in which the network can end a show, scripted through the settings, and the one
// result code the caller must see. Each row names the fault it guards.
TEST_F(AdShowResult, EveryCallbackOrderEndsInOneResult) {
    // outcome is the word put into the simulator's show script; successEvent says whether
    // adSuccessShown must fire.
    struct Case {
        const char* outcome;
        AdType type;
        AdErrorCode expected;
        bool successEvent;
        const char* fault;
    };
    // closed_early and reward_after_hidden both begin with displayed, hidden and differ only in
    // the reward that follows, so the result cannot be settled the moment the ad is hidden.
    const Case cases[] = {
        {"watch", AdType::Reward, AdErrorCode::None, true, "displayed, reward, hidden must count as watched"},
        {"reward_after_hidden", AdType::Reward, AdErrorCode::None, true, "a reward arriving right after hidden is lost"},
        {"closed_early", AdType::Reward, AdErrorCode::NoReward, false, "displayed, hidden without reward pays anyway"},
        {"display_failed", AdType::Reward, AdErrorCode::NoReward, false, "a failed display is reported as watched"},
        {"not_ready", AdType::Reward, AdErrorCode::NoReward, false, "a unit that expired before its show blocks every later show"},
        {"watch", AdType::Full, AdErrorCode::None, true, "a dismissed interstitial does not count as watched"},
        {"display_failed", AdType::Full, AdErrorCode::NoReward, false, "a failed interstitial is reported as watched"},
        {"not_ready", AdType::Full, AdErrorCode::NoReward, false, "an expired interstitial blocks later shows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.outcome) + " / " + c.fault);
        // The script holds one outcome, for the show under test; the second show runs past it and
        // is expected to be watched normally.
        Boot(MaxSettings(std::string(R"({"loadSeconds":0.5,"showSeconds":2,"shows":[")") + c.outcome + R"("]})"));
        StartAndLoad(2);
        int successEvents = 0, closes = 0;
        Ads()->adSuccessShown.Add([&](const Lorq::AdImpressionData* pData) {
            // The event carries a null record here, so a listener has to check the pointer before
            // reading it.
            EXPECT_EQ(pData, nullptr);
            ++successEvents;
        });
        Ads()->adClose.Add([&](AdType pType) {
            EXPECT_EQ(pType, c.type);
            ++closes;
        });
        std::vector<AdErrorCode> results;
        // Results are collected in a list rather than one variable, so that a second answer to the
        // same show would be noticed.
        auto record = [&](AdErrorCode pCode) { results.push_back(pCode); };
        if (c.type == AdType::Reward) {
            ASSERT_TRUE(Ads()->HasVideo());
            Ads()->ShowVideo(record);
        } else {
            ASSERT_TRUE(Ads()->HasFull());
            Ads()->ShowFull(record);
        }
        EXPECT_TRUE(results.empty()) << "a show never answers inside the request";
        // Covers the two-second show and the callbacks that trail it.
        host->AdvanceGame(4);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.expected);
        EXPECT_EQ(successEvents, c.successEvent ? 1 : 0);
        // The close is reported once even when the ad failed to display, so code waiting for it is
        // released in each case.
        EXPECT_EQ(closes, 1);
        // A show left as current would make later requests end in DisplayErr, as the next test
        // shows.
        EXPECT_EQ(Runtime().curShowInst(), nullptr);

        // The unit loads its next ad and the next show goes through.
        host->AdvanceGame(2);
        // f1 is the only interstitial, so for Full this show needs f1 to have loaded again; a
        // rewarded show can use the other unit.
        std::optional<AdErrorCode> next;
        if (c.type == AdType::Reward) Ads()->ShowVideo([&](AdErrorCode e) { next = e; });
        else Ads()->ShowFull([&](AdErrorCode e) { next = e; });
        host->AdvanceGame(4);
        EXPECT_EQ(next, AdErrorCode::None);
        // Boot creates the next host before releasing the old one, so the old one is dropped here
        // first.
        host.reset();
    }
}

TEST_F(AdShowResult, ASecondShowWhileTheFirstOpensOrRunsIsRefusedAndTheFirstKeepsItsResult) {
    Boot(MaxSettings(R"({"loadSeconds":0.5,"showSeconds":2})"));
    StartAndLoad(2);
    std::vector<AdErrorCode> first, second, third;
    Ads()->ShowVideo([&](AdErrorCode e) { first.push_back(e); });
    // Same frame: the first show is only queued, yet it is the current show.
    Ads()->ShowVideo([&](AdErrorCode e) { second.push_back(e); });
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], AdErrorCode::DisplayErr);
    host->Frame(5);
    // An interstitial is refused during a rewarded show too: there is one current show for both
    // types.
    Ads()->ShowFull([&](AdErrorCode e) { third.push_back(e); });
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0], AdErrorCode::DisplayErr);
    host->AdvanceGame(3);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], AdErrorCode::None);
}

TEST_F(AdShowResult, LoadNoticesDuringAShowLeaveTheShowingUnitAlone) {
    Boot(MaxSettings(R"({"loadSeconds":0.5,"showSeconds":2})"));
    StartAndLoad(2);
    std::optional<AdErrorCode> result;
    Ads()->ShowVideo([&](AdErrorCode e) { result = e; });
    host->Frame(3);
    auto showing = Runtime().curShowInst();
    ASSERT_NE(showing, nullptr);
    ASSERT_EQ(showing->mLifeStatus, AdLifeStatus::Showing);
    // Called directly, as though the network had reported on the unit in mid-show. Taking either
    // notice at face value would replace Showing with a load state and lose track of the running
    // show.
    Runtime().OnAdLoadFailed(showing->id);
    Runtime().OnAdLoadSuccess(showing->id);
    host->Frame(2);
    EXPECT_EQ(showing->mLifeStatus, AdLifeStatus::Showing);
    host->AdvanceGame(3);
    EXPECT_EQ(result, AdErrorCode::None);
}

TEST_F(AdShowResult, ShowsRotateOverReadyUnitsOfTheirType) {
    Boot(MaxSettings(R"({"loadSeconds":0.2,"showSeconds":0.5})"));
    StartAndLoad(2);
    std::vector<std::string> shown;
    // Listens to the simulator, because its event names the unit that was displayed.
    Eng::AdSimulator::onRewardedDisplayed.Add([&](const std::string& pId, const Eng::AdInfo&) { shown.push_back(pId); });
    for (int i = 0; i < 3; ++i) {
        Ads()->ShowVideo([](AdErrorCode) {});
        // 2 s outlasts the 0.5 s show and the 0.2 s load, so r1 is ready again by the third round.
        // Picking the first ready unit each time would give r1 three times.
        host->AdvanceGame(2);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"r1", "r2", "r1"}));
}

TEST_F(AdShowResult, AnImpressionRecordIsFilledFromTheNetworksAdInfo) {
    Boot(MaxSettings(R"({"loadSeconds":0.2,"showSeconds":0.5})"));
    StartAndLoad(2);
    Ads()->ShowFull([](AdErrorCode) {});
    host->AdvanceGame(2);
    // The record is one shared instance, read after f1, the only interstitial in the settings, has
    // been shown.
    const auto& data = Lorq::AdImpressionData::instance();
    EXPECT_EQ(data.unitId(), "f1");
    EXPECT_EQ(data.networkName(), "Simulator");
    EXPECT_EQ(data.revalue(), "0.01");
    EXPECT_EQ(data.groupId(), "NONE");
}

TEST_F(AdShowResult, TheUserIdAnnouncedLaterReachesTheSdkAndTheListenerGoes) {
    Boot(MaxSettings(R"({})"));
    Ads()->StartInit();
    EXPECT_EQ(Eng::AdSimulator::sdkKey(), "sim-key");
    EXPECT_EQ(Eng::AdSimulator::userId(), "");
    // No user id is known at the start, so one listener waits for the announcement; it is gone
    // once the id has been passed on.
    EXPECT_EQ(Lorq::TovlinApp::Event()->ListenerCount(Lorq::EventId::kReceivedUserId), 1);
    Lorq::TovlinApp::SetUesrId("player-42");
    EXPECT_EQ(Eng::AdSimulator::userId(), "player-42");
    EXPECT_EQ(Lorq::TovlinApp::Event()->ListenerCount(Lorq::EventId::kReceivedUserId), 0);
}

TEST_F(AdShowResult, ASecondOnInitRepeatsTheSdkCallsButSubscribesOnce) {
    Boot(MaxSettings(R"({})"));
    // Set before StartInit, so the id is at hand when the SDK starts and no announcement is
    // needed.
    Lorq::TovlinApp::userId = "known";
    Ads()->StartInit();
    // Called on the runtime itself, since a second StartInit would do nothing.
    Runtime().OnInit();
    EXPECT_EQ(Eng::AdSimulator::initCount(), 2);
    // A second subscription would deliver each network callback twice, rewards included.
    EXPECT_EQ(Eng::AdSimulator::onSdkInitialized.Count(), 1);
    EXPECT_EQ(Eng::AdSimulator::onRewardedReceivedReward.Count(), 1);
    EXPECT_EQ(Eng::AdSimulator::userId(), "known");
    host->AdvanceGame(3);
    // The three units are r1, r2 and f1.
    EXPECT_EQ(Runtime().allInst().Count(), 3) << "a repeated SDK start creates no second set of units";
}

TEST_F(AdShowResult, CallbacksAfterAResetReachNothing) {
    Boot(MaxSettings(R"({"loadSeconds":1})"));
    Ads()->StartInit();
    host->Frame(3); // loads are on their way
    // Held weakly, so that the test itself does not keep the runtime alive and expired() shows
    // whether the reset released it.
    std::weak_ptr<Lorq::AdRuntimeBase> runtime = Ads()->runtime();
    Lorq::TovlinApp::Init(); // resets the registry: the ad module and its runtime go
    host->Frame(2);
    EXPECT_TRUE(runtime.expired());
    // The simulator's events outlive the runtime, so a handler left behind would still be called
    // when the pending loads answer.
    EXPECT_EQ(Eng::AdSimulator::onRewardedLoaded.Count(), 0);
    host->AdvanceGame(2); // the simulator's load answers arrive and reach nobody
}

} // namespace
} // namespace LorqTest
