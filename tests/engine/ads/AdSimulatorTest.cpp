/*
 * Drives the ad simulator through its static interface, from load to show to close, and checks
 * readiness, the order of callbacks, the overlay's labels and pixels, and the errors that bad
 * settings raise. The fixture appends one short word per rewarded callback to a shared vector, so
 * an expected sequence is a plain comparison. A test configures, loads, steps the host until the
 * ad is ready, shows it, steps again and then looks at the vector or the overlay. Simulator
 * settings and handlers are static and outlive a single test, so the fixture resets them on both
 * sides of each one.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/AdSimulator.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/json/JsonError.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Texture2D.h"
#include "support/EngineHost.h"
#include "support/TestFiles.h"

namespace LorqTest {
namespace {

using Eng::AdSimulator;

// Records the callbacks of one unit in order, by short names.
class AdSimulatorTest : public ::testing::Test {
protected:
    // The handlers capture this, so none may run once the fixture is gone; the Reset in TearDown
    // comes before that point. Handlers are added for rewarded ads alone, which is why the
    // interstitial part further down is checked through the overlay and not through calls.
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
    void TearDown() override {
        AdSimulator::Reset();
        // The setting is an optional with three states: true, false and unset. Putting it back to
        // unset keeps one test's choice from deciding how shows end in the next.
        AdSimulator::SetClosedByPlayer(std::nullopt);
    }

    // Replaces the whole configuration from JSON text. Malformed text or a refused member throws,
    // which fails the calling test at once instead of letting it run on other settings.
    void Configure(const char* pJson) { AdSimulator::Configure(Eng::AdSimulatorConfig::FromJson(nlohmann::ordered_json::parse(pJson))); }

    EngineHost host;
    std::vector<std::string> calls;
};

TEST_F(AdSimulatorTest, ScriptedShowsDeliverTheirCallbacksInOrderOnLaterFrames) {
    // Here outcome is the word put into the "shows" script, and expected lists the words the
    // fixture's handlers should record for that one show.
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
        // Splices the outcome into the script, for example
        // {"loadSeconds":0.5,"showSeconds":2,"shows":["watch"]}. The temporary string lives until
        // the end of the full statement, so the pointer from c_str() stays valid throughout
        // Configure.
        Configure((std::string(R"({"loadSeconds":0.5,"showSeconds":2,"shows":[")") + c.outcome + R"("]})").c_str());
        AdSimulator::LoadRewardedAd("r1");
        EXPECT_FALSE(AdSimulator::IsRewardedAdReady("r1"));
        // 0.6 s is just past the 0.5 s load time, so the ad that was not ready right after the
        // request is ready now.
        host.AdvanceGame(0.6f);
        ASSERT_TRUE(AdSimulator::IsRewardedAdReady("r1"));
        // Drops the "loaded" entry, leaving the callbacks of the show alone to compare.
        calls.clear();
        AdSimulator::ShowRewardedAd("r1");
        EXPECT_TRUE(calls.empty()) << "no callback inside the call";
        EXPECT_FALSE(AdSimulator::IsRewardedAdReady("r1")) << "an ad is shown once";
        // 2.1 s outlasts the 2 s show, so the sequence has to be complete, including a reward that
        // comes after "hidden".
        host.AdvanceGame(2.1f);
        EXPECT_EQ(calls, c.expected);
        EXPECT_FALSE(AdSimulator::overlay().visible);
    }
}

TEST_F(AdSimulatorTest, LoadsFollowTheScriptThenTheFillRate) {
    // Two scripted results serve three loads. The second load fills although fillRate is 0,
    // because the script decides first; the third finds the script used up and falls to the rate,
    // where 0 means no fill.
    Configure(R"({"loadSeconds":0,"fillRate":0,"loads":["no_fill","fill"]})");
    for (int i = 0; i < 3; ++i) {
        AdSimulator::LoadRewardedAd("r1");
        // With loadSeconds 0, two frames are enough for the result to arrive, so each load is
        // settled before the next one starts.
        host.Frame(2);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"no_fill", "loaded", "no_fill"}));
}

TEST_F(AdSimulatorTest, AnAdThatExpiresIsReadyWhenChosenAndGoneTheNextFrame) {
    Configure(R"({"loadSeconds":0,"shows":["not_ready"]})");
    AdSimulator::LoadRewardedAd("r1");
    host.Frame(2);
    EXPECT_TRUE(AdSimulator::IsRewardedAdReady("r1"));
    // Asked twice within one frame on purpose: the question itself must not use up the ad, only
    // the step to the next frame may.
    EXPECT_TRUE(AdSimulator::IsRewardedAdReady("r1"));
    host.Frame();
    EXPECT_FALSE(AdSimulator::IsRewardedAdReady("r1"));
}

TEST_F(AdSimulatorTest, ClosingBeforeTheCountdownEndsPaysNothing) {
    Configure(R"({"loadSeconds":0,"showSeconds":30})");
    AdSimulator::LoadRewardedAd("r1");
    host.Frame(2);
    // Removes "loaded", so the later comparison covers the show only.
    calls.clear();
    AdSimulator::ShowRewardedAd("r1");
    // 10 of the 30 seconds pass, which leaves the 20 that the overlay must report.
    host.AdvanceReal(10);
    ASSERT_TRUE(AdSimulator::overlay().visible);
    EXPECT_TRUE(AdSimulator::overlay().rewarded);
    EXPECT_EQ(AdSimulator::overlay().secondsLeft, 20);
    AdSimulator::PressClose();
    // No frame runs between the press and this check, so "hidden" must have been delivered by the
    // time PressClose returns. No "reward" appears because 20 seconds were still to go.
    EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "hidden"}));
    EXPECT_FALSE(AdSimulator::overlay().visible);
}

// Headless, a show the player closes (a replay of a window's session) waits for the press and
// release on the close box, however long past its countdown; one made to end by itself ends then.
TEST_F(AdSimulatorTest, AShowClosedByThePlayerWaitsForTheCloseBoxAlsoHeadless) {
    Configure(R"({"loadSeconds":0,"showSeconds":2})");
    AdSimulator::SetClosedByPlayer(true);
    AdSimulator::LoadRewardedAd("r1");
    host.Frame(2);
    calls.clear();
    AdSimulator::ShowRewardedAd("r1");
    host.AdvanceReal(5);
    EXPECT_TRUE(AdSimulator::overlay().visible) << "the countdown is over, the player has not closed it";
    // The close box is a square in the top right corner whose side is a fraction of the shorter
    // screen side. Half a side in from both edges is its centre: a side of 100 on a 720 by 1280
    // screen would put the press at (670, 1230). Using the simulator's own constant keeps the
    // press inside the box if its size changes.
    const float w = static_cast<float>(Eng::Screen::width()), h = static_cast<float>(Eng::Screen::height());
    const float size = std::min(w, h) * AdSimulator::kCloseButtonSize;
    Eng::Input::InjectPointerDown({w - size / 2, h - size / 2});
    // Press and release each get a frame of their own, so they are seen as two steps and not as
    // one event.
    host.Frame();
    Eng::Input::InjectPointerUp({w - size / 2, h - size / 2});
    host.Frame();
    EXPECT_FALSE(AdSimulator::overlay().visible);
    EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "reward", "hidden"}));

    AdSimulator::SetClosedByPlayer(false);
    AdSimulator::LoadRewardedAd("r1");
    host.Frame(2);
    AdSimulator::ShowRewardedAd("r1");
    // 2.5 s is past the 2 s countdown and no pointer event is sent, so the show can only have
    // ended by itself.
    host.AdvanceReal(2.5);
    EXPECT_FALSE(AdSimulator::overlay().visible) << "headless by itself";
}

// The overlay as a window shows it, drawn into an off-screen target and read back from its PNG.
TEST_F(AdSimulatorTest, TheOverlayLabelsTheTestAdItsKindAndUnitAndCountsDown) {
    Configure(R"({"loadSeconds":0,"showSeconds":5})");
    // Every pixel position below belongs to this 720 by 1280 size; another size would move the
    // panel and the bands.
    Eng::HeadlessRenderer target(720, 1280);
    const auto path = host.persistentDir() / "ad.png";
    std::filesystem::create_directories(host.persistentDir());
    // Clears to opaque black first, so nothing of an earlier drawing can be counted. The checks
    // inside are EXPECT and not ASSERT because a fatal assertion returns without a value, which a
    // lambda that returns a texture cannot do.
    auto shoot = [&] {
        target.Clear({0, 0, 0, 255});
        AdSimulator::DrawOverlay(target);
        EXPECT_TRUE(target.Screenshot(path.string()));
        const std::string bytes = ReadFile(path);
        Eng::Texture2D shot(1, 1);
        EXPECT_TRUE(shot.LoadImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        return shot;
    };
    // Pixels of one colour in a band of rows (the panel spans x 72..648).
    auto count = [](const Eng::Texture2D& pShot, int pY0, int pY1, Eng::Color32 pColor) {
        // Only an exact colour match counts, so a blended pixel at the edge of a letter is left
        // out and the limits below are low floors. The title band, for example, is 80 rows by 560
        // columns, 44800 pixels, of which more than 500 must be ink.
        int n = 0;
        for (int y = pY0; y < pY1; ++y)
            for (int x = 80; x < 640; ++x) n += pShot.GetPixel32(x, y) == pColor ? 1 : 0;
        return n;
    };
    const Eng::Color32 gold{214, 170, 40, 255}, ink{20, 20, 30, 255}, white{255, 255, 255, 255}, red{200, 60, 60, 255};

    AdSimulator::LoadRewardedAd("r1");
    host.Frame(2);
    AdSimulator::ShowRewardedAd("r1");
    host.Frame();
    EXPECT_EQ(AdSimulator::overlayLabels(), (std::vector<std::string>{"Test ad", "Rewarded - unit r1", "Reward in 5 s", "X"}));
    const Eng::Texture2D first = shoot();
    // Row 0 is the bottom of the picture, so the lines read downwards from the highest band: title
    // at 730, kind and unit at 620, countdown at 490.
    EXPECT_GT(count(first, 730, 810, ink), 500) << "the title";
    EXPECT_GT(count(first, 620, 660, ink), 200) << "the kind and unit";
    EXPECT_GT(count(first, 490, 530, ink), 150) << "the countdown";
    EXPECT_EQ(count(first, 560, 600, ink), 0) << "nothing between the lines";
    EXPECT_EQ(first.GetPixel32(100, 700), gold);
    // The close button sits top right, where presses close the ad, with its label.
    EXPECT_EQ(first.GetPixel32(640, 1270), red);
    // A corner far outside the panel. The target was cleared to (0, 0, 0), so this slightly
    // different dark colour shows that the overlay paints the whole screen and not just its panel.
    EXPECT_EQ(first.GetPixel32(715, 5), Eng::Color32(12, 12, 20, 255));
    // Counts the white of the "X" within the 80 by 80 pixels of the top right corner.
    int cross = 0;
    for (int y = 1200; y < 1280; ++y)
        for (int x = 640; x < 720; ++x) cross += first.GetPixel32(x, y) == white ? 1 : 0;
    EXPECT_GT(cross, 50);

    host.AdvanceReal(2);
    // 5 s less the 2 s just passed gives 3.
    EXPECT_EQ(AdSimulator::overlayLabels()[2], "Reward in 3 s");
    const Eng::Texture2D later = shoot();
    // Compares only the rows of the countdown and stops at the first differing pixel, so a change
    // elsewhere on the overlay cannot satisfy the check.
    bool changed = false;
    for (int y = 490; y < 530 && !changed; ++y)
        for (int x = 80; x < 640 && !changed; ++x) changed = !(later.GetPixel32(x, y) == first.GetPixel32(x, y));
    EXPECT_TRUE(changed) << "the countdown is redrawn";
    AdSimulator::PressClose();
    EXPECT_TRUE(AdSimulator::overlayLabels().empty());

    // An interstitial: white labels on blue.
    AdSimulator::LoadInterstitial("i1");
    host.Frame(2);
    AdSimulator::ShowInterstitial("i1");
    host.Frame();
    // The third label says "Ends in", not "Reward in", since this kind of ad pays nothing.
    EXPECT_EQ(AdSimulator::overlayLabels(), (std::vector<std::string>{"Test ad", "Interstitial - unit i1", "Ends in 5 s", "X"}));
    const Eng::Texture2D inter = shoot();
    EXPECT_GT(count(inter, 730, 810, white), 500);
    EXPECT_EQ(inter.GetPixel32(100, 700), Eng::Color32(50, 110, 200, 255));
}

// A unit id of the length real networks use still draws inside the panel (x 72..648): smaller,
// and shortened in the middle when even that is too wide.
TEST_F(AdSimulatorTest, TheUnitLineStaysInsideThePanel) {
    Configure(R"({"loadSeconds":0,"showSeconds":5})");
    Eng::HeadlessRenderer target(720, 1280);
    const auto path = host.persistentDir() / "ad.png";
    std::filesystem::create_directories(host.persistentDir());
    for (const std::string unit : {"b1c2d3e4f5a6b7c8", "ca-app-pub-3940256099942544/5224354917-rewarded-video-unit-of-the-fruit-game"}) {
        SCOPED_TRACE(unit);
        AdSimulator::LoadRewardedAd(unit);
        host.Frame(2);
        AdSimulator::ShowRewardedAd(unit);
        host.Frame();
        // The label list keeps the full id even when the drawing shortens it, so only the pixels
        // can show whether the text fits.
        ASSERT_EQ(AdSimulator::overlayLabels()[1], "Rewarded - unit " + unit);
        target.Clear({0, 0, 0, 255});
        AdSimulator::DrawOverlay(target);
        ASSERT_TRUE(target.Screenshot(path.string()));
        const std::string bytes = ReadFile(path);
        Eng::Texture2D shot(1, 1);
        ASSERT_TRUE(shot.LoadImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        // Scans the full width of the line's rows. The inside count guards against a line that was
        // not drawn at all, which would otherwise pass with nothing outside.
        int inside = 0, outside = 0;
        for (int y = 600; y < 680; ++y)
            for (int x = 0; x < 720; ++x) {
                const bool ink = shot.GetPixel32(x, y) == Eng::Color32(20, 20, 30, 255);
                (x >= 72 && x < 648 ? inside : outside) += ink ? 1 : 0;
            }
        EXPECT_GT(inside, 150);
        EXPECT_EQ(outside, 0);
        // Ends this show so that the next unit starts without one on screen.
        AdSimulator::PressClose();
    }
}

TEST_F(AdSimulatorTest, BadSimulatorSettingsNameTheMember) {
    // The member text is a fragment that must occur in the error message: the path of the
    // offending setting, with a zero-based index for list entries, so "explode" in second place is
    // reported as shows[1].
    struct Case {
        const char* json;
        const char* member;
    };
    // The numbers sit on or past the limits: 4294967296 is one more than a 32-bit unsigned value
    // holds, 2.5 is not whole, and 1e39 parses as a double but exceeds the largest float, about
    // 3.4e38.
    const Case cases[] = {
        {R"([1])", "adSimulator: expected an object"},
        {R"({"loadSeconds":"soon"})", "adSimulator.loadSeconds"},
        {R"({"showSeconds":-1})", "adSimulator.showSeconds"},
        {R"({"fillRate":1.5})", "adSimulator.fillRate"},
        {R"({"shows":"watch"})", "adSimulator.shows"},
        {R"({"shows":["watch","explode"]})", "adSimulator.shows[1]"},
        {R"({"loads":["fill",3]})", "adSimulator.loads[1]"},
        // Numbers are checked against their member's kind and range.
        {R"({"seed":1e10})", "adSimulator.seed: number"},
        {R"({"seed":4294967296})", "adSimulator.seed"},
        {R"({"seed":2.5})", "adSimulator.seed"},
        {R"({"loadSeconds":1e39})", "adSimulator.loadSeconds: number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Eng::AdSimulatorConfig::FromJson(nlohmann::ordered_json::parse(c.json));
            // Reached only if FromJson returned normally. An exception of an unrelated type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const Eng::JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos) << e.what();
        }
    }
    // nullptr becomes a JSON null, which stands for a configuration without this entry.
    EXPECT_EQ(Eng::AdSimulatorConfig::FromJson(nullptr).showSeconds, 5) << "no entry: the defaults";
    // The largest seed that fits; together with the refused 4294967296 above it pins the limit
    // from both sides.
    EXPECT_EQ(Eng::AdSimulatorConfig::FromJson(nlohmann::ordered_json::parse(R"({"seed":4294967295})")).seed, 4294967295u);
    EXPECT_EQ(Eng::AdSimulatorConfig::FromJson(nlohmann::ordered_json::parse(R"({"seed":1e3})")).seed, 1000u)
        << "a whole number in float form";
}

} // namespace
} // namespace LorqTest
