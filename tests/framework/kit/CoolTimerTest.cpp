/*
 * Runs cool-downs on a test host and checks the callbacks they make and the end time they keep in
 * PersistHelper. Tests start timers, mostly through Start, and the host's frames and real-time
 * steps drive the ticks, whose results land in a Seen. A restart keeps only the persistent folder,
 * so whatever a second run knows comes from the stored end time. The wall clock is set in
 * milliseconds, while the stored end time is in seconds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/WallClock.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/TvGameException.h"
#include "framework/kit/CoolTimer.h"
#include "framework/persistence/PersistHelper.h"
#include "framework/scheduling/TimerManager.h"
#include "support/TestHost.h"

namespace Lorq::Kit {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kNow = 1710118800000; // 2024-03-11 01:00 UTC
constexpr std::int64_t kNowSeconds = kNow / 1000;

// What the callbacks of one cool-down saw.
struct Seen {
    std::vector<int> seconds;
    std::vector<int> adds;
    int completes = 0;
};

class CoolTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "lorq-cool-XXXXXX").string();
        // mkdtemp replaces the X characters inside the string itself, so mDir is taken from tmpl
        // only afterwards.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
        Restart(kNow);
    }
    void TearDown() override {
        mHost.reset();
        // The wall clock is shared by the whole process, so it goes back to system time for the
        // tests that follow.
        Eng::WallClock::ResetToSystem();
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }
    void Restart(std::int64_t pNow) {
        mHost.reset();
        mHost = std::make_unique<LorqTest::TestHost>(LorqTest::TestHostOptions{.persistentDir = mDir});
        Eng::WallClock::SetNow(pNow);
    }
    // The callbacks hold pSeen by reference, so it must outlive the last tick of the timer.
    std::shared_ptr<CoolTimer> Start(const std::string& pId, int pGap, Seen& pSeen) {
        return CoolTimer::StartTimer(
            pId, pGap, [&pSeen](int s) { pSeen.seconds.push_back(s); }, [&pSeen](int n) { pSeen.adds.push_back(n); },
            [&pSeen] { ++pSeen.completes; });
    }

    fs::path mDir;
    std::unique_ptr<LorqTest::TestHost> mHost;
};

TEST_F(CoolTimerTest, CatchesUpOnPeriodsThatEndedWhileAway) {
    // An end time reached or passed gives one add, plus one for each whole gap since. At -60 that
    // is 1 + 1 = 2 with a full 60 left; at -59 it is 1, with 60 - 59 = 1 second left.
    struct Case {
        std::int64_t endOffset; // stored end time relative to now
        std::vector<int> adds;
        std::int64_t counter;
    };
    // Gap 60: 130 s overdue is the ended period plus two whole ones, 50 s left of the next.
    for (const Case& c : {Case{-130, {3}, 50}, Case{0, {1}, 60}, Case{-60, {2}, 60}, Case{-59, {1}, 1}, Case{25, {}, 25}}) {
        SCOPED_TRACE(c.endOffset);
        PersistHelper::SetLong(CoolTimer::IdToKey("chest"), kNowSeconds + c.endOffset);
        Seen seen;
        auto timer = Start("chest", 60, seen);
        EXPECT_EQ(seen.adds, c.adds);
        EXPECT_EQ(timer->mCounter, c.counter);
        EXPECT_EQ(PersistHelper::GetLong(CoolTimer::IdToKey("chest")), kNowSeconds + c.endOffset); // not moved
        timer->StopTimer();
        mHost->Frame();
    }
}

TEST_F(CoolTimerTest, ACoolDownSurvivesARestartAndCountsDownOncePerRealSecond) {
    Seen first;
    auto timer = Start("chest", 60, first);
    EXPECT_EQ(PersistHelper::GetLong(CoolTimer::IdToKey("chest")), kNowSeconds + 60);
    EXPECT_EQ(timer->mCounter, 60);
    timer.reset(); // the running timer keeps it alive
    mHost->Frame();
    mHost->AdvanceReal(2.5);
    EXPECT_EQ(first.seconds, (std::vector<int>{59, 58, 57})); // the first tick comes with the first frame

    // Twenty seconds into the period the stored end gives 60 - 20 = 40 seconds left, whatever the
    // old counter had reached.
    Restart(kNow + 20 * 1000);
    Seen second;
    timer = Start("chest", 60, second);
    EXPECT_TRUE(second.adds.empty());
    EXPECT_EQ(timer->mCounter, 40);
    EXPECT_EQ(timer->endTime, kNowSeconds + 60);
}

TEST_F(CoolTimerTest, TheEndDeletesTheStoredTimeAndTheCallerRestartsIt) {
    Seen seen;
    std::shared_ptr<CoolTimer> next;
    auto timer = CoolTimer::StartTimer(
        "gift", 3, [&](int s) { seen.seconds.push_back(s); }, [&](int n) { seen.adds.push_back(n); },
        [&] {
            ++seen.completes;
            // The key must be gone before this callback runs; otherwise the StartTimer below would
            // find the ended period's time instead of beginning a fresh one.
            EXPECT_FALSE(PersistHelper::HasKey(CoolTimer::IdToKey("gift")));
            next = CoolTimer::StartTimer("gift", 3, nullptr, nullptr, nullptr); // the next period
        });
    mHost->Frame();
    mHost->AdvanceReal(2.5);
    EXPECT_EQ(seen.seconds, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(seen.adds, (std::vector<int>{1}));
    EXPECT_EQ(seen.completes, 1);
    ASSERT_TRUE(next);
    EXPECT_TRUE(PersistHelper::HasKey(CoolTimer::IdToKey("gift")));
    // The restarted timer has null callbacks, so a fourth entry could only come from the ended
    // one.
    mHost->AdvanceReal(2);
    EXPECT_EQ(seen.seconds.size(), 3u) << "the ended cool-down kept ticking after the restart";
}

TEST_F(CoolTimerTest, StartingASecondCoolDownStopsTheFirstsTicking) {
    Seen a, b;
    Start("a", 100, a);
    mHost->Frame();
    Start("b", 100, b);
    mHost->AdvanceReal(2.5);
    // The first cool-down got its one tick from the frame before the second started. The second
    // gets one with its first frame and two more within 2.5 seconds.
    EXPECT_EQ(a.seconds.size(), 1u);
    EXPECT_EQ(b.seconds.size(), 3u);
    EXPECT_TRUE(PersistHelper::HasKey(CoolTimer::IdToKey("a")));
    CoolTimer::ClearTimer("a");
    EXPECT_FALSE(PersistHelper::HasKey(CoolTimer::IdToKey("a")));
}

TEST_F(CoolTimerTest, AGapBelowOneSecondIsRefused) {
    for (int gap : {0, -5}) {
        Seen seen;
        try {
            Start("bad", gap, seen);
            ADD_FAILURE() << "gap " << gap << " accepted";
        } catch (const TvGameException& e) {
            EXPECT_NE(std::string(e.what()).find("gap must be at least 1 second"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(PersistHelper::HasKey(CoolTimer::IdToKey("bad")));
    }
    // Nor does a cool-down made by hand divide by zero when it catches up.
    CoolTimer byHand;
    byHand.id = "hand";
    byHand.mCounter = -10;
    EXPECT_THROW(byHand.ExtraAdd(), TvGameException);
    // A stored end time far beyond 2038 is kept whole.
    PersistHelper::SetLong(CoolTimer::IdToKey("far"), 4102444800); // 2100-01-01
    Seen far;
    auto timer = Start("far", 60, far);
    // The value is above 2147483647, the largest signed 32-bit number, so a narrower field would
    // show here.
    EXPECT_EQ(timer->endTime, 4102444800);
}

} // namespace
} // namespace Lorq::Kit
