/*
 * Replays starts of the application on one temporary folder and checks what the kit concludes
 * about dates, versions and time away. Start replaces the host, sets the zone, clock and version
 * source, and only then runs TovlinKit::Init, which reads them; the tests compare the board with
 * the values in PersistHelper. A pause or quit stores the leave time, from which the next start
 * works out loginGap. Saved data passes from one Start to the next, so the order of starts within
 * a test matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/base/WallClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/platform/NativeHost.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/kit/BoardManager.h"
#include "framework/kit/KitConst.h"
#include "framework/kit/TovlinKit.h"
#include "framework/kit/TovlinKitMono.h"
#include "framework/persistence/BoardUtil.h"
#include "framework/persistence/PersistHelper.h"
#include "support/TestHost.h"

namespace Lorq::Kit {
namespace {

namespace fs = std::filesystem;

constexpr int kZone = 8 * 3600; // local time is UTC+8 in these tests

// UTC milliseconds of a local civil time in the test zone.
std::int64_t Local(int pYear, int pMonth, int pDay, int pHour, int pMinute, int pSecond = 0) {
    // Set here too, because times are converted before the first Start has set the zone. With this
    // offset 09:00 on 10 March is 01:00 UTC.
    Eng::WallClock::SetTimeZoneOffset(kZone);
    return Eng::WallClock::FromLocal({pYear, pMonth, pDay, pHour, pMinute, pSecond});
}

// Starts of the application on one persistent folder, each a fresh process as far as the
// framework and the kit can tell.
class BoardManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "lorq-kit-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so it needs a writable string; afterwards
        // tmpl holds the name of the folder it made.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
    }
    void TearDown() override {
        // The host works on mDir, so it goes before the folder is removed. The version source and
        // the clock outlive the fixture and are put back for later tests.
        mHost.reset();
        BoardManager::sVersionCodeSource = nullptr;
        Eng::WallClock::ResetToSystem();
        std::error_code ec;
        // With an error code remove_all reports trouble without throwing, so a failed clean-up
        // doesn't fail the test.
        fs::remove_all(mDir, ec);
    }

    // A start at pUtcMillis with version pVersion; the kit's start-up entry runs as the engine's hook would.
    BoardManager* Start(std::int64_t pUtcMillis, int pVersion = 1) {
        // Reset first, since make_unique would otherwise build the new host on the folder while
        // the old one is still alive.
        mHost.reset();
        mHost = std::make_unique<LorqTest::TestHost>(LorqTest::TestHostOptions{.persistentDir = mDir});
        Eng::WallClock::SetTimeZoneOffset(kZone);
        Eng::WallClock::SetNow(pUtcMillis);
        // Captured by value, because the source can be called after Start has returned.
        BoardManager::sVersionCodeSource = [pVersion] { return pVersion; };
        TovlinKit::Init();
        return TovlinKit::Board();
    }
    void Pause() { Eng::PlayerLoop::SetPaused(true); }
    void Quit() {
        Eng::PlayerLoop::Quit();
        mHost->Frame();
    }

    fs::path mDir;
    std::unique_ptr<LorqTest::TestHost> mHost;
};

TEST_F(BoardManagerTest, VisitsAcrossRestartsDaysAndVersions) {
    struct Visit {
        const char* what;
        std::int64_t at;
        int version;
        bool newDay;
        int loginDay;
        bool newPlayer;
        bool update;
        int lastInstallCode; // "game_last_install_code" after the start
        const char* today;
    };
    // Each visit builds on what the earlier ones saved, so the order is part of the test. The last
    // install code turns from 0 to 5 when version 6 replaces 5, then stays, as the version no
    // longer changes. A new day goes by the local date, not by hours passed: 23:58 and 00:00:30
    // are 150 seconds apart and still count as two days.
    const Visit visits[] = {
        {"first start ever", Local(2024, 3, 10, 9, 0), 5, true, 1, true, true, 0, "20240310"},
        {"same day", Local(2024, 3, 10, 12, 0), 5, false, 0, false, false, 0, "20240310"},
        {"after an update, next day", Local(2024, 3, 11, 8, 0), 6, true, 1, false, true, 5, "20240311"},
        {"just before midnight", Local(2024, 3, 11, 23, 58), 6, false, 0, false, false, 5, "20240311"},
        {"just after midnight", Local(2024, 3, 12, 0, 0, 30), 6, true, 1, false, false, 5, "20240312"},
    };
    std::optional<std::int64_t> leftAt;
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.what);
        BoardManager* board = Start(v.at, v.version);
        EXPECT_EQ(board->isNewDay, v.newDay);
        EXPECT_EQ(board->loginDay, v.loginDay);
        EXPECT_EQ(board->isNewPlayer, v.newPlayer);
        EXPECT_EQ(board->isUpdateVersion, v.update);
        EXPECT_EQ(board->today, v.today);
        // v.at is in milliseconds and the stored leave time in seconds. The first visit has no
        // leave time and gives 0; the second starts at 12:00 after leaving at about 09:01, a gap
        // of about 10740 seconds.
        EXPECT_EQ(board->loginGap, leftAt ? v.at / 1000 - *leftAt : 0);
        EXPECT_EQ(PersistHelper::GetInt(KitConst::kGameLastCode), v.lastInstallCode);
        EXPECT_EQ(PersistHelper::GetString(KitConst::kLastDay), v.today);
        // The version of the very first start, still 5 after the update to 6.
        EXPECT_EQ(board->installCode(), 5);
        mHost->AdvanceReal(60); // a minute of play on the moving wall clock
        Pause();
        leftAt = PersistHelper::GetLong(KitConst::kLastLeaveTime);
        // The clock keeps moving during the test, hence one second of tolerance.
        EXPECT_NEAR(static_cast<double>(*leftAt), static_cast<double>(v.at / 1000 + 60), 1.0);
    }
}

TEST_F(BoardManagerTest, FirstStartStoresInstallFacts) {
    BoardManager* board = Start(Local(2024, 3, 10, 9, 0), 3);
    // No earlier start has stored a date, so there is none to report.
    EXPECT_EQ(board->lastOpenDate, "");
    EXPECT_EQ(board->installCode(), 3);
    // The local date written as one number, year, month and day. The board holds it even though
    // the stored key reads 0 below.
    EXPECT_EQ(board->installDate(), 20240310);
    EXPECT_EQ(PersistHelper::GetInt(KitConst::kGameInstallCode), 3);
    EXPECT_EQ(PersistHelper::GetInt(KitConst::kGameCurrentCode), 3);
    EXPECT_EQ(PersistHelper::GetInt(KitConst::kGameNewPlayerCode), 1);
    // The install date shares its key with the previous version code, which a first start sets to 0.
    EXPECT_EQ(PersistHelper::GetInt(KitConst::kGameInstallDate), 0);
    EXPECT_NE(Eng::GameObject::Find(TovlinKit::kGoName), nullptr);
}

TEST_F(BoardManagerTest, KitStartKeepsTheScreenOnWarmsTheTweensAndAsksTheHostForTheVersion) {
    // Built without Start, which would install a version source; with none set, the version has to
    // come from the host identity, 23 here. The identity is set before Init, which needs it.
    mHost = std::make_unique<LorqTest::TestHost>(LorqTest::TestHostOptions{.persistentDir = mDir});
    Eng::NativeHost::SetIdentity({"com.lorq.fruit", "2.3.0", 23});
    // Turned off first, so that finding it on afterwards can only be the work of Init.
    Eng::Screen::SetNeverSleep(false);
    TovlinKit::Init();
    EXPECT_TRUE(Eng::Screen::neverSleep());
    EXPECT_EQ(Eng::Application::targetFrameRate, 60);
    EXPECT_EQ(TovlinKit::Board()->installCode(), 23);
    EXPECT_EQ(PersistHelper::GetInt(KitConst::kGameCurrentCode), 23);
    Eng::NativeHost::Reset();
}

TEST_F(BoardManagerTest, LeaveTimeIsStoredOnPauseAndQuitOnly) {
    Start(Local(2024, 3, 10, 9, 0));
    // A start alone writes no leave time.
    EXPECT_FALSE(PersistHelper::HasKey(KitConst::kLastLeaveTime));
    mHost->AdvanceReal(10);
    Pause();
    EXPECT_EQ(PersistHelper::GetLong(KitConst::kLastLeaveTime), Local(2024, 3, 10, 9, 0) / 1000 + 10);
    mHost->AdvanceReal(10);
    Eng::PlayerLoop::SetPaused(false); // resuming stores nothing
    EXPECT_EQ(PersistHelper::GetLong(KitConst::kLastLeaveTime), Local(2024, 3, 10, 9, 0) / 1000 + 10);
    mHost->AdvanceReal(10);
    // Three steps of ten seconds have passed since the start, the paused one included, so about 30
    // is expected.
    Quit();
    EXPECT_NEAR(static_cast<double>(PersistHelper::GetLong(KitConst::kLastLeaveTime)),
                static_cast<double>(Local(2024, 3, 10, 9, 0) / 1000 + 30), 1.0);
}

TEST_F(BoardManagerTest, ClockSetBackGivesNoNegativeGap) {
    Start(Local(2024, 3, 10, 9, 0));
    Pause();
    BoardManager* board = Start(Local(2024, 3, 9, 9, 0));
    // The second start lies a day before the stored leave time; the difference of -86400 seconds
    // is reported as 0.
    EXPECT_EQ(board->loginGap, 0);
    EXPECT_TRUE(board->isNewDay); // a different date counts, earlier or not
}

// Leave times after 2038 do not fit 32 bits.
TEST_F(BoardManagerTest, LeaveTimesBeyond2038KeepTheirValue) {
    const std::int64_t at = Local(2040, 6, 1, 12, 0);
    Start(at);
    Pause();
    EXPECT_EQ(PersistHelper::GetLong(KitConst::kLastLeaveTime), at / 1000);
    BoardManager* board = Start(at + 3600 * 1000LL);
    // The pause came right after the start at the set time, so a start one hour later gives a gap
    // of 3600 seconds.
    EXPECT_EQ(board->loginGap, 3600);
}

TEST_F(BoardManagerTest, InitRunsOncePerProcess) {
    BoardManager* board = Start(Local(2024, 3, 10, 9, 0));
    // Were the work done again, today's date would already be stored, and isNewDay, loginDay and
    // isNewPlayer would change to false, 0 and false, as on a second visit the same day.
    TovlinKit::Init();
    EXPECT_TRUE(board->isNewDay);
    EXPECT_EQ(board->loginDay, 1);
    EXPECT_TRUE(board->isNewPlayer);
}

TEST_F(BoardManagerTest, BoardUtilKeepsItsOwnFirstAnswers) {
    Start(Local(2024, 3, 10, 9, 0));
    EXPECT_TRUE(BoardUtil::isNewPlayer());
    EXPECT_TRUE(BoardUtil::isNewDay());
    EXPECT_TRUE(BoardUtil::isNewPlayer()); // fixed for the process
    EXPECT_TRUE(BoardUtil::isNewDay());
    // The date is stored by now, yet isNewDay went on answering true: the first answer is held and
    // not worked out again from the key.
    EXPECT_EQ(PersistHelper::GetString(BoardUtil::kNewDayKey), "20240310");

    Start(Local(2024, 3, 10, 22, 0));
    EXPECT_FALSE(BoardUtil::isNewPlayer());
    EXPECT_FALSE(BoardUtil::isNewDay());

    // Only two hours and a minute after the previous start, but on the next date, so the day is
    // new while the player is not.
    Start(Local(2024, 3, 11, 0, 1));
    EXPECT_FALSE(BoardUtil::isNewPlayer());
    EXPECT_TRUE(BoardUtil::isNewDay());
}

} // namespace
} // namespace Lorq::Kit
