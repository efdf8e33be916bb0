// The game's windows on the real game: built bundles, the real window manager, event system and
// timers. Controls are pressed where they are drawn.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/ads/AdSimulator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdManager.h"
#include "framework/app/TovlinApp.h"
#include "framework/kit/BoardManager.h"
#include "framework/kit/TovlinKit.h"
#include "framework/persistence/PersistHelper.h"
#include "framework/platform/SettingManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/widget/UImage.h"
#include "framework/ui/widget/UText.h"
#include "game/BoomController.h"
#include "game/FightModel.h"
#include "game/FloatTipsController.h"
#include "game/FloatTipsItem.h"
#include "game/GConst.h"
#include "game/GameApp.h"
#include "game/GamePlayer.h"
#include "game/MainVController.h"
#include "game/MenuController.h"
#include "game/RankController.h"
#include "game/RateController.h"
#include "game/StartController.h"
#include "support/AllocationCounter.h"
#include "support/GameField.h"

namespace {

using namespace ZK::Fruit::Vimble;
namespace fs = std::filesystem;

Lorq::UIManager* UI() { return Lorq::TovlinApp::UI(); }

class ScreensTest : public ::testing::Test {
protected:
    explicit ScreensTest(LorqTest::GameField::Options pOptions = {.warmPools = false}) : game(pOptions) { host().Frame(30); }
    LorqTest::TestHost& host() { return game.host(); }

    // A press and release at the centre of a window's control, as drawn.
    void Press(Lorq::BUController* pWindow, const char* pControl) {
        Eng::GameObject* go = pWindow->GetComp<Eng::GameObject>(pControl);
        ASSERT_NE(go, nullptr) << pControl;
        const auto c = go->GetComponent<Eng::RectTransform>()->GetWorldCorners();
        host().Frame(20); // clicks closer than 0.3 s are one click
        host().Tap((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
    }
    template <class T>
    T* Shown() {
        host().Frame(40); // requests run next frame; transitions take a few tenths
        T* w = UI()->Find<T>();
        return w && w->IsShowed() ? w : nullptr;
    }

    LorqTest::GameField game;
};

TEST_F(ScreensTest, PressingStartBeginsACountedRoundAndTheOverlayFadesAway) {
    auto* start = Shown<StartController>();
    ASSERT_NE(start, nullptr);
    Press(start, "startBtn");
    EXPECT_EQ(GameApp::state, GameState::Ready);
    EXPECT_EQ(GamePlayer::Game()->GetCount(GConst::kPlayCountId), 1);
    host().AdvanceGame(1.0f);
    EXPECT_FALSE(start->IsShowed());
}

// The bomb window's tips, in their order of precedence: no video first, then no bombs left.
TEST_F(ScreensTest, TheBombWindowSaysWhyNoBombComes) {
    UI()->Open<BoomController>();
    auto* boom = Shown<BoomController>();
    ASSERT_NE(boom, nullptr);
    FloatTipsController::mData.Clear();
    FightModel::adTimesCount = 0;
    const bool video = Lorq::TovlinApp::Ad()->HasVideo();
    boom->OnAdBtnClick();
    ASSERT_EQ(FloatTipsController::mData.Count(), 1);
    EXPECT_EQ(FloatTipsController::mData[0], video ? BoomController::kTipNoTimes : BoomController::kTipLoading);
    EXPECT_EQ(boom->GetComp<Lorq::UText>("timesLabel")->text, "9") << "the label was drawn at the show, before the change";
}

TEST_F(ScreensTest, GameOverKeepsOnlyAHigherBestAndMarksItForSaving) {
    struct Case {
        int stored, score, expected;
    };
    for (const Case c : {Case{500, 300, 500}, Case{500, 800, 800}}) {
        GamePlayer::Asset()->SetCoin(c.stored, false);
        FightModel::levelScore = c.score;
        UI()->Find<MainVController>()->GameOver();
        EXPECT_EQ(GamePlayer::Asset()->GetCoin(), c.expected);
    }
    // The new best reaches the file without another save of the player's counters.
    auto saved = [&] {
        std::ifstream in(host().persistentDir() / "ilcache" / "oir_lkl2.jss");
        std::stringstream s;
        s << in.rdbuf();
        return s.str().find("\"coin\":{\"all\":800") != std::string::npos;
    };
    EXPECT_GE(host().FrameUntil(saved), 0);
    EXPECT_NE(Shown<StartController>(), nullptr);
    EXPECT_NE(Shown<RankController>(), nullptr);
}

// The game's settings with an ad network that answers quickly and plays the given shows in turn.
LorqTest::GameField::Options WithVideoScript(const char* pShows) {
    const fs::path file = fs::temp_directory_path() / ("fruit-ads-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"game":{"gameId":1},
        "allSetting":[{"name":"Max","group":"Ad","param":[{"android":"k|r1|i1","ios":"k|r1|i1"}]}],
        "adSimulator":{"initSeconds":0,"loadSeconds":0.2,"fillRate":1,"showSeconds":1,"shows":)"
                        << pShows << "}}";
    Lorq::SettingManager::UseSettingsFile(file.string());
    return {.warmPools = false};
}

class VideoBeforeStartTest : public ScreensTest {
protected:
    VideoBeforeStartTest() : ScreensTest(WithVideoScript(R"(["closed_early", "watch"])")) {}
    ~VideoBeforeStartTest() override {
        fs::remove(Lorq::SettingManager::settingsFile());
        Lorq::SettingManager::UseSettingsFile("");
    }

    bool AwaitVideo() {
        return host().FrameUntil([] { return Lorq::TovlinApp::Ad()->HasVideo(); }) >= 0;
    }
    int played() { return GamePlayer::Game()->GetCount(GConst::kPlayCountId); }
};

// The first two rounds start at once although a video is ready; from the third on a video comes
// first: closed early it leaves the start window up and the round uncounted, watched it starts.
TEST_F(VideoBeforeStartTest, TheThirdRoundStartsOnlyAfterAWatchedVideo) {
    GamePlayer::Game()->SaveIdWithCount(GConst::kPlayCountId, 1);
    auto* start = Shown<StartController>();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(AwaitVideo());
    Press(start, "startBtn");
    EXPECT_EQ(Eng::AdSimulator::showCount(), 0) << "second round: no video";
    EXPECT_EQ(played(), 2);
    EXPECT_EQ(GameApp::state, GameState::Ready);

    host().AdvanceGame(1.0f); // the start window fades away
    ASSERT_FALSE(start->IsShowed());
    GameApp::state = GameState::None;
    UI()->Open<StartController>();
    ASSERT_EQ(Shown<StartController>(), start);
    Eng::GameObject* btn = start->GetComp<Eng::GameObject>("startBtn");
    ASSERT_TRUE(AwaitVideo());
    Press(start, "startBtn");
    host().Frame();
    EXPECT_EQ(Eng::AdSimulator::showCount(), 1);
    host().AdvanceReal(1.5); // closed after half a second
    EXPECT_FALSE(Eng::AdSimulator::overlay().visible);
    EXPECT_EQ(played(), 2) << "an early close starts nothing";
    EXPECT_NE(GameApp::state, GameState::Ready);
    EXPECT_TRUE(start->IsShowed());
    EXPECT_TRUE(btn->activeSelf());

    ASSERT_TRUE(AwaitVideo());
    Press(start, "startBtn");
    host().Frame();
    EXPECT_EQ(Eng::AdSimulator::showCount(), 2);
    EXPECT_EQ(played(), 2) << "not before the video has paid";
    host().AdvanceReal(1.5);
    EXPECT_EQ(played(), 3);
    EXPECT_EQ(GameApp::state, GameState::Ready);
    host().AdvanceGame(1.0f);
    EXPECT_FALSE(start->IsShowed());
}

class HandHintTest : public ScreensTest {
protected:
    HandHintTest() : ScreensTest({}) {} // warm pools: fruits arrive at once
};

TEST_F(HandHintTest, TheHandHintShowsOnceARoundAtTheSixteenthFruit) {
    auto* mainv = UI()->Find<MainVController>();
    Eng::GameObject* hand = mainv->GetComp<Eng::GameObject>("uiHand");
    for (int round = 0; round < 2; ++round) {
        game.StartRound();
        EXPECT_FALSE(hand->activeSelf());
        // Apart on a grid, floating: nothing touches, so nothing merges.
        for (int i = 0; i < 15; ++i) game.Spawn(4 + i % 4, {-3.0f + 1.5f * (i % 5), -3.0f + 1.6f * (i / 5), 0}, false);
        host().Frame(2);
        EXPECT_FALSE(hand->activeSelf()) << "15 fruits";
        game.Spawn(5, {-3.0f, 2.0f, 0}, false);
        host().Frame(2);
        EXPECT_TRUE(hand->activeSelf()) << "16 fruits, round " << round;
        mainv->BoomClick();
        EXPECT_FALSE(hand->activeSelf());
        game.Spawn(6, {1.5f, 2.0f, 0}, false);
        host().Frame(2);
        EXPECT_FALSE(hand->activeSelf()) << "the 17th fruit shows no hint again";
    }
}

// Three tips asked for in one frame leave one every 0.6 s, on plates that fit their text.
TEST_F(ScreensTest, TipsLeaveSixTenthsApartOnPlatesThatFitTheirText) {
    FloatTipsController::Show("Video is loading");
    FloatTipsController::Show("The number of times has run out, and this tip is rather long");
    FloatTipsController::Show("Please choose at least one star");
    std::vector<float> starts;
    auto* tips = UI()->Get<FloatTipsController>();
    for (int f = 0; f < 150 && starts.size() < 3; ++f) {
        const std::size_t before = tips->mRunningItem.Count();
        host().Frame();
        if (static_cast<std::size_t>(tips->mRunningItem.Count()) > before) starts.push_back(Eng::Time::time());
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[1] - starts[0], 0.6f, 0.05f);
    EXPECT_NEAR(starts[2] - starts[1], 0.6f, 0.05f);
    host().Frame(3);
    FloatTipsItem* longTip = tips->mRunningItem[1];
    const Eng::Vector2 plate = longTip->bg()->gameObject()->GetComponent<Eng::RectTransform>()->sizeDelta();
    EXPECT_NEAR(plate.x, longTip->label()->preferredWidth() + 150, 1);
    EXPECT_NEAR(plate.y, longTip->label()->preferredHeight() + 80, 1);
    EXPECT_GT(plate.x, 300) << "wider than the template's plate";

    FloatTipsController::Show("dropped when the window hides");
    UI()->Hide<FloatTipsController>();
    host().Frame(2);
    EXPECT_TRUE(FloatTipsController::mData.Empty());
    EXPECT_TRUE(tips->mRunningItem.Empty());
}

TEST_F(ScreensTest, TheLeaderboardDrawsAroundAKeptBaseWithMedalsOnTheTopThree) {
    Lorq::Kit::TovlinKit::Board()->loginDay = 0; // a later start of the day
    UI()->Open<RankController>();
    auto* rank = Shown<RankController>();
    ASSERT_NE(rank, nullptr);
    const int base = GamePlayer::Game()->GetCount(GConst::kRankCode);
    EXPECT_GE(base, RankController::kBaseMin);
    EXPECT_LT(base, RankController::kBaseMax);
    ASSERT_EQ(rank->mScore.Count(), 10);
    for (int s : rank->mScore) EXPECT_EQ(s, base);
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(rank->ShownRow(i), nullptr) << i;
        Eng::Transform* row = rank->ShownRow(i)->transform();
        EXPECT_EQ(row->Find("RankIcon")->gameObject()->activeSelf(), i < 3) << i;
        EXPECT_EQ(row->Find("Name")->gameObject()->GetComponent<Lorq::UText>()->text, rank->mNames[i]);
        EXPECT_NE(rank->mNames[i], "edgar") << "the last entry is never drawn";
    }
    EXPECT_EQ(rank->GetComp<Lorq::UText>("myRank")->text, "1000+");

    // The first start of a day spreads the scores over base … base + 125, highest first.
    Lorq::Kit::TovlinKit::Board()->loginDay = 1;
    rank->GenRankData();
    EXPECT_EQ(GamePlayer::Game()->GetCount(GConst::kRankCode), base) << "drawn once per player";
    for (int i = 0; i < 10; ++i) {
        EXPECT_GE(rank->mScore[i], base);
        EXPECT_LT(rank->mScore[i], base + 126);
        if (i) {
            EXPECT_LE(rank->mScore[i], rank->mScore[i - 1]);
        }
    }
    EXPECT_EQ(RankController::sAllNames().Count(), 245);
}

class RateScreenTest : public ScreensTest {
protected:
    RateScreenTest() : ScreensTest({.warmPools = false, .offerRate = true}) {
        Lorq::PersistHelper::SetInt(RateController::kOpenOnceKey, 0);
    }
};

TEST_F(RateScreenTest, StarsHideTheCloseButtonOnlyAtFiveAndSubmitNeedsOne) {
    UI()->Open<RateController>();
    auto* rate = Shown<RateController>();
    ASSERT_NE(rate, nullptr);
    Eng::GameObject* close = rate->GetComp<Eng::GameObject>("closeBtn");
    const std::string before = Eng::UrlOpener::lastUrl();
    EXPECT_EQ(rate->mStartCount, 0);
    FloatTipsController::mData.Clear();
    rate->SubmitBtnClick();
    EXPECT_EQ(FloatTipsController::mData.Count(), 1) << "no star: a tip, and the window stays";
    EXPECT_EQ(FloatTipsController::mData[0], RateController::kTipChooseStar);
    host().Frame(40);
    EXPECT_TRUE(rate->IsShowed());
    for (const auto& [star, closeShown] : {std::pair{4, false}, std::pair{3, true}}) {
        rate->CheckStar(star);
        EXPECT_EQ(close->activeSelf(), closeShown) << star;
        for (int k = 0; k < 5; ++k) EXPECT_EQ(rate->stars[k].Get()->activeSelf(), k <= star);
    }
    rate->SubmitBtnClick();
    host().Frame(40);
    EXPECT_FALSE(rate->IsShowed()) << "four stars just close";
    EXPECT_EQ(Eng::UrlOpener::lastUrl(), before);
}

// Five stars send the player to the game's store page (only logged without a display).
TEST_F(RateScreenTest, FiveStarsOpenTheStorePageAndClose) {
    game.StartRound(); // the prompt comes during a round, with the start window gone
    UI()->Open<RateController>();
    auto* rate = Shown<RateController>();
    ASSERT_NE(rate, nullptr);
    Press(rate, "submitBtn");
    EXPECT_TRUE(rate->IsShowed()) << "no star yet";
    // Presses land on the drawn stars, the fifth last.
    const auto* stars = rate->agent->GetList("starbgs");
    ASSERT_EQ(stars->size(), 5u);
    for (int k : {2, 4}) {
        Eng::GameObject* star = (*stars)[k].Get();
        const auto c = star->GetComponent<Eng::RectTransform>()->GetWorldCorners();
        host().Frame(20);
        host().Tap((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
        EXPECT_EQ(rate->mStartCount, k + 1);
    }
    Press(rate, "submitBtn");
    const std::string page = Lorq::TovlinApp::Setting()->Game().GetStoreUrl();
    EXPECT_EQ(page, "https://play.google.com/store/apps/details?id=com.lorq.fruit");
    EXPECT_EQ(Eng::UrlOpener::lastUrl(), page);
    EXPECT_EQ(Eng::UrlOpener::lastResult(), Eng::UrlOpener::Result::Logged);
    host().Frame(40);
    EXPECT_FALSE(rate->IsShowed());
}

TEST_F(RateScreenTest, TheRatePromptComesOnceAlsoAcrossRestarts) {
    UI()->Open<RateController>();
    ASSERT_NE(Shown<RateController>(), nullptr);
    UI()->Close<RateController>();
    host().Frame(40);
    UI()->Open<RateController>();
    EXPECT_EQ(Shown<RateController>(), nullptr);
    EXPECT_EQ(Lorq::PersistHelper::GetInt(RateController::kOpenOnceKey), 1);
}

// Every window of the game open over a round with fruits at rest, drawn every frame as in a
// window: once caches are warm the frame allocates nothing.
class AllWindowsTest : public ScreensTest {
protected:
    AllWindowsTest() : ScreensTest({.warmPools = true, .offerRate = true}) {}
};

TEST_F(AllWindowsTest, ASteadyFrameWithEveryWindowOpenAllocatesNothing) {
    auto* start = Shown<StartController>();
    ASSERT_NE(start, nullptr);
    Press(start, "startBtn");
    host().AdvanceGame(1.0f);
    for (int i = 0; i < 6; ++i) game.Spawn(1 + i, {-2.5f + 1.0f * static_cast<float>(i), -3.0f, 0});
    host().AdvanceGame(3.0f); // they settle
    UI()->Open<StartController>();
    UI()->Open<MenuController>();
    UI()->Open<BoomController>();
    UI()->Open<RankController>();
    UI()->Open<RateController>();
    FloatTipsController::Show("Video is loading");
    // Transitions done, the tip has come and gone, and the player data changed by the round start
    // and the leaderboard has gone out with the saver's next check (every 5 s).
    host().AdvanceGame(6.0f);
    for (Lorq::BUController* w : std::initializer_list<Lorq::BUController*>{
             UI()->Find<StartController>(), UI()->Find<MainVController>(), UI()->Find<MenuController>(), UI()->Find<BoomController>(),
             UI()->Find<RankController>(), UI()->Find<RateController>(), UI()->Find<FloatTipsController>()}) {
        ASSERT_TRUE(w && w->IsShowed());
    }
    Eng::SceneRenderer::SetDrawEveryFrame(true);
    host().Frame(60); // glyphs, meshes and draw lists are cached

    LorqTest::AllocationCounter::Start();
    host().Frame(120);
    const std::int64_t allocations = LorqTest::AllocationCounter::Stop();
    Eng::SceneRenderer::SetDrawEveryFrame(false);
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(Eng::SceneRenderer::lastDrawCount(), 50) << "the windows were drawn";
}

} // namespace
