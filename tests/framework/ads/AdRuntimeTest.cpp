/*
 * Checks how a runtime turns its parameter string into ad units, queues and retries their loads,
 * and is picked from the settings. The parsing and queue tests drive a DummyRuntime by hand, in
 * the order SetParam, ParseParam, OnInitSuccess. The others call Boot first, which creates the
 * host and applies the settings, and then work through the ad manager or the factory. Load times
 * and retry delays run on game time, so AdvanceGame decides what has happened by each check.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdSimulator.h"
#include "engine/loop/Time.h"
#include "framework/ads/AdAssistData.h"
#include "framework/ads/AdFactory.h"
#include "framework/ads/AdInst.h"
#include "framework/ads/AdSettingsFixture.h"
#include "framework/ads/DummyRuntime.h"
#include "framework/ads/FavourRuntime.h"
#include "framework/ads/MaxRuntime.h"
#include "framework/base/AssemblyHelper.h"

namespace LorqTest {
namespace {

using Lorq::AdErrorCode;
using Lorq::AdType;

class AdRuntime : public AdSettingsFixture {};

// Keeps the order of allInst, so the comparisons check the order of the units as well as their
// ids.
std::vector<std::string> Ids(const Lorq::AdRuntimeBase& pRuntime, AdType pType) {
    std::vector<std::string> ids;
    for (const auto& inst : pRuntime.allInst())
        if (inst->curAdType == pType) ids.push_back(inst->id);
    return ids;
}

TEST_F(AdRuntime, ParameterStringsBecomeOneInstancePerUnitId) {
    struct Case {
        const char* param;
        const char* key;
        std::vector<std::string> rewarded, full;
    };
    // A parameter reads key|rewarded ids|full ids, with ; between ids. Repeated ids collapse into
    // one unit and parts after the third are ignored, so K|R1;R1|F1|extra|parts gives R1 and F1.
    const Case cases[] = {
        {"K|R1;R2|F1", "K", {"R1", "R2"}, {"F1"}},
        {"K", "K", {}, {}}, // a key alone makes nothing to load
        {"K||F1", "K", {}, {"F1"}},
        {"K|R1;;R2;|", "K", {"R1", "R2"}, {}},     // empty ids are skipped
        {"K|X;R1|X;F1", "K", {"X", "R1"}, {"F1"}}, // an id in both lists is one rewarded unit
        {"K|R1;R1|F1|extra|parts", "K", {"R1"}, {"F1"}},
        {"", "", {}, {}},
    };
    TestHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        auto runtime = std::make_shared<Lorq::DummyRuntime>();
        runtime->SetParam(c.param);
        runtime->ParseParam();
        runtime->OnInitSuccess();
        EXPECT_EQ(runtime->appKey(), c.key);
        EXPECT_EQ(Ids(*runtime, AdType::Reward), c.rewarded);
        EXPECT_EQ(Ids(*runtime, AdType::Full), c.full);
        // No UpdateFrame has run yet, so every unit is still waiting in the queue for its first
        // load.
        EXPECT_EQ(runtime->queuedCount(), runtime->allInst().Count());
    }
}

TEST_F(AdRuntime, FailedLoadsRetryAfter5_10_12_15_15SecondsAndASuccessStartsAgainAt5) {
    // With one unit and a load time of 0, the gaps between failures are the retry delays alone.
    // The script gives six failures and then a fill.
    Boot(MaxSettings(R"({"loadSeconds":0,"loads":["no_fill","no_fill","no_fill","no_fill","no_fill","no_fill","fill"]})", "k|r1|"));
    std::vector<double> failures;
    Eng::AdSimulator::onRewardedLoadFailed.Add(
        [&](const std::string&, const Eng::AdErrorInfo&) { failures.push_back(Eng::Time::timeAsDouble()); });
    Ads()->StartInit();
    // The sixth failure is due at 5 + 10 + 12 + 15 + 15 = 57 s; the extra 2 s cover start-up and
    // frame steps without reaching the seventh attempt.
    host->AdvanceGame(5 + 10 + 12 + 15 + 15 + 2);
    ASSERT_EQ(failures.size(), 6u);
    const double delays[] = {5, 10, 12, 15, 15};
    for (int i = 0; i < 5; ++i) {
        const double gap = failures[i + 1] - failures[i];
        EXPECT_GE(gap, delays[i]) << "retry " << i;
        // A retry can only start on a frame, so it may come slightly after its delay, but not
        // before it.
        EXPECT_LT(gap, delays[i] + 0.1) << "retry " << i;
    }
    // The seventh attempt is due near 57 + 15 = 72 s, and 59 + 16 = 75 s is past it.
    host->AdvanceGame(16);
    EXPECT_TRUE(Ads()->HasVideo());
    EXPECT_EQ(Runtime().FindInst("r1")->nextReloadTime(), 5) << "a successful load resets the delays";
}

TEST_F(AdRuntime, TwoFailuresInARowQueueTheUnitOnce) {
    TestHost host;
    auto runtime = std::make_shared<Lorq::DummyRuntime>();
    runtime->SetParam("k|r1|");
    runtime->ParseParam();
    runtime->OnInitSuccess();
    runtime->UpdateFrame(); // r1 loads, fails at once and is queued to reload
    EXPECT_EQ(runtime->queuedCount(), 1);
    // r1 is already queued, so this notice must not add it again, or one unit would go through the
    // reload twice.
    runtime->OnAdLoadFailed("r1");
    EXPECT_EQ(runtime->queuedCount(), 1);
}

TEST_F(AdRuntime, WithoutARuntimeComponentThePlaceholderAnswersLoadingAtOnceForever) {
    Boot(R"({"allSetting":[{"name":"Mopub","group":"Ad","param":[{"android":"k|r|f"}]}]})");
    // The settings name only Mopub, which has no component registered, and Max is removed as well,
    // so the factory falls back to its shared dummy.
    Lorq::AssemblyHelper::Unregister(Lorq::MaxRuntime::kComponent);
    EXPECT_EQ(Ads()->runtime(), Lorq::AdFactory::dummyInstance());
    Ads()->StartInit();
    host->AdvanceGame(60);
    EXPECT_FALSE(Ads()->HasVideo());
    EXPECT_FALSE(Ads()->HasFull());
    std::vector<AdErrorCode> results;
    Ads()->ShowVideo([&](AdErrorCode e) { results.push_back(e); });
    Ads()->ShowFull([&](AdErrorCode e) { results.push_back(e); });
    // No frame runs after the two requests, so both answers must have come from inside the calls.
    EXPECT_EQ(results, (std::vector<AdErrorCode>{AdErrorCode::Loading, AdErrorCode::Loading}));
}

TEST_F(AdRuntime, TheTestRuntimeLoadsAfterTwoSecondsAndGrantsEveryShow) {
    Boot("{}");
    std::vector<AdType> loaded;
    Ads()->adLoaded.Add([&](AdType pType) { loaded.push_back(pType); });
    Ads()->UseFavour();
    // 1.9 s stops just short of the two-second load, and 1.9 + 0.2 = 2.1 s is just past it.
    host->AdvanceGame(1.9f);
    EXPECT_FALSE(Ads()->HasVideo());
    host->AdvanceGame(0.2f);
    EXPECT_TRUE(Ads()->HasVideo());
    EXPECT_TRUE(Ads()->HasFull());
    EXPECT_EQ(loaded, (std::vector<AdType>{AdType::Reward, AdType::Full}));
    std::optional<AdErrorCode> result;
    int watched = 0;
    Ads()->adSuccessShown.Add([&](const Lorq::AdImpressionData*) { ++watched; });
    Ads()->ShowVideo([&](AdErrorCode e) { result = e; });
    host->Frame(3);
    EXPECT_EQ(result, AdErrorCode::None);
    EXPECT_EQ(watched, 1);
}

TEST_F(AdRuntime, StartInitRunsOncePerProcess) {
    Boot(MaxSettings("{}"));
    Ads()->StartInit();
    Ads()->StartInit("other|x|y");
    Ads()->UseDummy(); // switches the runtime, but the start already happened
    EXPECT_EQ(Eng::AdSimulator::initCount(), 1);
    // Had the second parameter string been used on the dummy, it would hold units x and y.
    EXPECT_TRUE(Lorq::AdFactory::dummyInstance()->allInst().Empty());
}

// A runtime class under another ad entry's name, to see which entry the factory takes.
class IronSourceRuntime : public Lorq::DummyRuntime {};

TEST_F(AdRuntime, TheFirstAdEntryWhoseRuntimeIsInstalledWins) {
    struct Case {
        const char* entries;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"name":"IronSource","group":"Ad","param":[{"android":"a|b|c"}]},{"name":"Max","group":"Ad","param":[{"android":"m|r|f"}]})",
         "IronSource"},
        {R"({"name":"Max","group":"Ad","param":[{"android":"m|r|f"}]},{"name":"IronSource","group":"Ad","param":[{"android":"a|b|c"}]})",
         "Max"},
        {R"({"name":"Mopub","group":"Ad","param":[{"android":"x|y|z"}]},{"name":"Max","group":"Ad","param":[{"android":"m|r|f"}]})", "Max"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        Boot(std::string(R"({"allSetting":[)") + c.entries + "]}");
        // Has to be registered before FindInstallRuntime looks for it, and is removed at the end
        // of the row because the registry is not part of the host.
        Lorq::AssemblyHelper::Register<IronSourceRuntime, Lorq::AdRuntimeBase>("Velqor.Ad.IronSource.Runtime", "IronSourceRuntime");
        auto runtime = Lorq::AdFactory::FindInstallRuntime();
        // IronSourceRuntime is not a MaxRuntime, so a failed cast counts as IronSource; the
        // parameter check below confirms the choice, as each entry carries its own string.
        const bool isMax = dynamic_cast<Lorq::MaxRuntime*>(runtime.get()) != nullptr;
        EXPECT_EQ(isMax ? "Max" : "IronSource", std::string(c.expected));
        EXPECT_EQ(runtime->originalParam(), std::string(c.expected) == "Max" ? "m|r|f" : "a|b|c");
        Lorq::AssemblyHelper::Unregister("Velqor.Ad.IronSource.Runtime");
        // Boot builds the new host before its assignment releases the old one, so without this two
        // hosts would exist at once.
        host.reset();
    }
}

} // namespace
} // namespace LorqTest
