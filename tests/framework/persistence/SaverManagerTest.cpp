/*
 * Tests SaverManager from the first load of a save to a process killed in the middle of saving.
 * Most tests share a fixture that keeps one temporary folder across simulated restarts, so they
 * can compare the live object, the saver's changed mark and the file on disk. Writes often run on
 * worker threads: a test marks a change, moves the game clock past the check or pauses, and waits
 * for the workers before it reads the file. The last test starts this same binary as a child,
 * kills it and checks what it left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/base/WallClock.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/threads/ThreadPool.h"
#include "framework/app/TovlinApp.h"
#include "framework/persistence/MixKeys.h"
#include "framework/persistence/MixTool.h"
#include "framework/persistence/SaverManager.h"
#include "framework/scheduling/ThreadManager.h"
#include "support/TestFiles.h"
#include "support/TestHost.h"

namespace Lorq {
namespace {

namespace fs = std::filesystem;
using LorqTest::TestHost;
using LorqTest::TestHostOptions;

constexpr std::int64_t kMonday = 1710118800000; // 2024-03-11 01:00 UTC

// A save whose hooks record themselves.
struct PlayerSave : SaverData {
    int coins = 0;
    std::string name;
    // Being outside the JSON, it starts empty after each restart and shows the hooks of that run
    // alone, in call order.
    std::string hooks; // not saved

    void OnNewDay() override { hooks += "day "; }
    void OnNewPlayer() override { hooks += "player "; }
    void OnFirstBorn() override {
        hooks += "born ";
        // 100 marks a first-run save in the tests below; zero would look the same as a member that
        // was never set.
        coins = 100;
    }
    void OnEachLoaded() override { hooks += "loaded "; }
};
ENG_JSON_FIELDS(PlayerSave, coins, name)

struct OtherSave : SaverData {
    int level = 0;
};
ENG_JSON_FIELDS(OtherSave, level)

struct RatioSave : SaverData {
    float ratio = 0.5f;
};
ENG_JSON_FIELDS(RatioSave, ratio)

void WriteFile(const fs::path& pPath, const std::string& pText) {
    fs::create_directories(pPath.parent_path());
    std::ofstream(pPath, std::ios::binary) << pText;
}

std::vector<fs::path> Aside(const fs::path& pDir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(pDir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
    return out;
}

void WaitWrites() { TovlinApp::Thread()->WaitAll(); }

// Occupies every worker of the engine's pool until released, so a queued save write waits.
class PoolBlocker {
public:
    // Adds blocking jobs one at a time and waits up to 100 ms for each to start. The first that
    // does not start is sitting in the queue, so the workers are all held; with 4 free workers
    // that is the fifth job.
    void Fill() {
        for (;;) {
            const int before = mStarted.load();
            Eng::ThreadPool::Shared().Submit([this] {
                ++mStarted;
                std::unique_lock lock(mLock);
                mWake.wait(lock, [this] { return mOpen; });
            });
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
            while (mStarted.load() == before && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (mStarted.load() == before) return; // that one queued: every worker is busy
        }
    }
    void Release() {
        {
            std::lock_guard lock(mLock);
            // Stays true, so the job that was still queued passes straight through when it gets a
            // worker, and a second Release does no harm.
            mOpen = true;
        }
        mWake.notify_all();
    }
    // The jobs use this object's lock and flag, so it may not go away until the pool is idle.
    ~PoolBlocker() {
        Release();
        Eng::ThreadPool::Shared().WaitIdle();
    }

private:
    std::mutex mLock;
    std::condition_variable mWake;
    bool mOpen = false;
    std::atomic<int> mStarted{0};
};

class SaverManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "lorq-saver-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
        Restart();
    }
    void TearDown() override {
        mHost.reset();
        Eng::WallClock::ResetToSystem();
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }
    // A new process on the same persistent folder.
    void Restart(std::int64_t pNow = kMonday) {
        mHost.reset();
        mHost = std::make_unique<TestHost>(TestHostOptions{.persistentDir = mDir});
        // With no zone offset a day ends at midnight UTC, so one hour after kMonday is the same
        // day and 24 hours after is the next.
        Eng::WallClock::SetTimeZoneOffset(0);
        Eng::WallClock::SetNow(pNow);
    }
    fs::path File(const std::string& pName) const { return mDir / "ilcache" / (pName + ".jss"); }
    nlohmann::json Json(const std::string& pName) const { return nlohmann::json::parse(LorqTest::ReadFile(File(pName))); }
    SaverManager* Saver() { return TovlinApp::Saver(); }

    fs::path mDir;
    std::unique_ptr<TestHost> mHost;
};

TEST_F(SaverManagerTest, LoadCreatesAFreshSaveWithItsHooksAndReadsItBackAfterARestart) {
    auto save = Saver()->Load<PlayerSave>("a", SaverType::File);
    ASSERT_TRUE(save);
    // A save without a file gets the first-run hook before the loaded hook, then the new-player
    // and new-day hooks.
    EXPECT_EQ(save->hooks, "born loaded player day ");
    WaitWrites();
    EXPECT_EQ(LorqTest::ReadFile(File("a")), R"({"coins":100,"name":""})");

    save->name = "kim";
    Saver()->Save("a");
    mHost->AdvanceGame(5.1f);
    WaitWrites();

    Restart(kMonday + 3600 * 1000); // same day
    save = Saver()->Load<PlayerSave>("a", SaverType::File);
    ASSERT_TRUE(save);
    // Only OnEachLoaded runs on a second load the same day; the next day's load adds OnNewDay.
    EXPECT_EQ(save->hooks, "loaded ");
    EXPECT_EQ(save->coins, 100);
    EXPECT_EQ(save->name, "kim");

    Restart(kMonday + 24 * 3600 * 1000); // next day
    save = Saver()->Load<PlayerSave>("a", SaverType::File);
    EXPECT_EQ(save->hooks, "loaded day ");
}

TEST_F(SaverManagerTest, ALoadedSaveIsReturnedAgainWithoutReadingTheFile) {
    auto first = Saver()->Load<PlayerSave>("a", SaverType::File);
    WaitWrites();
    WriteFile(File("a"), R"({"coins":5})"); // changed behind the manager's back
    auto second = Saver()->Load<PlayerSave>("a", SaverType::File);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->coins, 100);
    // The second load runs the hooks again on the same object, except the first-run one, so
    // first-run values are not applied twice.
    EXPECT_EQ(second->hooks, "born loaded player day loaded player day ");
    EXPECT_EQ(Saver()->Get<PlayerSave>("a", SaverType::File), first);

    // Another type under the same name gives nothing and leaves the live object alone.
    EXPECT_EQ(Saver()->Get<OtherSave>("a", SaverType::File), nullptr);
    EXPECT_EQ(Saver()->Load<OtherSave>("a", SaverType::File), nullptr);
    EXPECT_TRUE(mHost->LogContains("already loaded as another type"));
}

TEST_F(SaverManagerTest, UnreadableFilesAreMovedAsideAndReplacedByAFreshSave) {
    // Broken syntax, a wrong root or member type and numbers the member cannot hold are treated
    // alike. 1e19 is beyond an int, and -2.5 is not whole.
    const std::vector<std::string> bad = {"not json at all", "", "[1,2,3]", R"({"coins":"many"})", "{\"coins\":1",
                                          // numbers that do not fit the member: were converted with undefined behaviour or truncated
                                          R"({"coins":1e19})", R"({"coins":-2.5})", std::string(300, '[') + std::string(300, ']')};
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(bad[i]);
        const std::string name = "bad" + std::to_string(i);
        WriteFile(File(name), bad[i]);
        mHost->ClearLog();
        auto save = Saver()->Load<PlayerSave>(name, SaverType::File);
        ASSERT_TRUE(save);
        EXPECT_EQ(save->coins, 100);
        EXPECT_EQ(save->hooks.substr(0, 5), "born ");
        EXPECT_TRUE(mHost->LogContains("JsonServer Load Error"));
        EXPECT_TRUE(mHost->LogContains("kept as"));
    }
    WaitWrites();
    const std::vector<fs::path> aside = Aside(mDir / "ilcache");
    ASSERT_EQ(aside.size(), bad.size());
    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_EQ(Json("bad" + std::to_string(i))["coins"], 100);
        // The name must begin with the save's own file name and the content must match byte for
        // byte, so nothing is lost by the replacement.
        bool kept = false;
        for (const fs::path& p : aside)
            kept |= p.filename().string().rfind("bad" + std::to_string(i) + ".jss.corrupt-", 0) == 0 && LorqTest::ReadFile(p) == bad[i];
        EXPECT_TRUE(kept) << "the unreadable content of bad" << i << " was not kept";
    }
}

// An infinity was written as null, and the file no longer loaded: the last readable file stays.
TEST_F(SaverManagerTest, DataThatCannotBeReadBackIsNotWritten) {
    auto save = Saver()->Load<RatioSave>("r", SaverType::File);
    ASSERT_TRUE(save);
    WaitWrites();
    const std::string before = LorqTest::ReadFile(File("r"));
    // JSON has no infinity, so this value has no text that would load again.
    save->ratio = std::numeric_limits<float>::infinity();
    Saver()->GetSaver("r")->SaveImmediatelyInMain();
    EXPECT_TRUE(mHost->LogContains("Save 'r' not written, the stored file is kept"));
    EXPECT_EQ(LorqTest::ReadFile(File("r")), before);
}

TEST_F(SaverManagerTest, ThePeriodicCheckWritesChangedSavesOnly) {
    auto save = Saver()->Load<PlayerSave>("a", SaverType::File);
    mHost->Frame();
    WaitWrites();

    save->coins = 7;
    Saver()->Save("a");
    EXPECT_TRUE(Saver()->GetSaver("a")->isDirty());
    mHost->AdvanceGame(5.1f);
    WaitWrites();
    EXPECT_EQ(Json("a")["coins"], 7);
    EXPECT_FALSE(Saver()->GetSaver("a")->isDirty());

    save->coins = 8; // not marked: the checks leave the file alone
    mHost->AdvanceGame(10.1f);
    WaitWrites();
    EXPECT_EQ(Json("a")["coins"], 7);

    Saver()->Save("a");
    Eng::Time::SetTimeScale(0); // game clock stopped: no periodic writes
    // Ten real seconds pass without any game time, so the mark stays until the scale is 1 again.
    mHost->AdvanceReal(10);
    WaitWrites();
    EXPECT_EQ(Json("a")["coins"], 7);
    Eng::Time::SetTimeScale(1);
    mHost->AdvanceGame(5.1f);
    WaitWrites();
    EXPECT_EQ(Json("a")["coins"], 8);
}

TEST_F(SaverManagerTest, PauseWritesEverySaveAndQuitWritesAtOnceOnTheMainThread) {
    auto a = Saver()->Load<PlayerSave>("a", SaverType::File);
    auto b = Saver()->Load<PlayerSave>("b", SaverType::Encraypted);
    mHost->Frame();
    WaitWrites();

    a->coins = 1; // changed but not marked: pause writes them anyway
    b->coins = 2;
    Eng::PlayerLoop::SetPaused(true);
    WaitWrites();
    EXPECT_EQ(Json("a")["coins"], 1);
    auto bSaver = Saver()->GetSaver("b");
    // This file is encrypted, so it is read through its saver, which returns the plain JSON.
    EXPECT_EQ(bSaver->LoadImmediately(), R"({"coins":2,"name":""})");
    Eng::PlayerLoop::SetPaused(false);

    a->coins = 3;
    b->coins = 4;
    Eng::PlayerLoop::Quit();
    // The files are read right after this frame, so a quit write merely handed to a worker could
    // come too late.
    mHost->Frame(); // no wait for workers: the quit writes are done when the frame ends
    EXPECT_EQ(Json("a")["coins"], 3);
    EXPECT_EQ(bSaver->LoadImmediately(), R"({"coins":4,"name":""})");
}

TEST_F(SaverManagerTest, AChangeDuringAWriteIsKeptAndTheNewestQueuedContentWins) {
    auto save = Saver()->Load<PlayerSave>("a", SaverType::File);
    WaitWrites();
    auto saver = Saver()->GetSaver("a");
    {
        // The workers are held so that the order of events is fixed: content 1 is queued, 2 takes
        // its place, and 3 exists only in memory when the write runs.
        PoolBlocker blocker;
        blocker.Fill();
        save->coins = 1;
        Saver()->Save("a");
        Saver()->CheckSave(); // queued behind the busy workers
        save->coins = 2;
        Saver()->OnApplicationPause(true); // replaces the queued bytes
        save->coins = 3;
        Saver()->Save("a"); // changed while the write is under way
        EXPECT_EQ(Json("a")["coins"], 100);
        blocker.Release();
        // Must follow Release; with the workers held it would not return.
        WaitWrites();
    }
    EXPECT_EQ(Json("a")["coins"], 2);
    EXPECT_TRUE(saver->isDirty()) << "the change made during the write was forgotten";
    // 3 was never queued: it reaches the file only because the mark outlived the write of 2.
    Saver()->CheckSave();
    WaitWrites();
    EXPECT_EQ(Json("a")["coins"], 3);
    EXPECT_FALSE(saver->isDirty());
}

TEST_F(SaverManagerTest, QuitLetsRunningWritesFinishBeforeItWrites) {
    auto save = Saver()->Load<PlayerSave>("a", SaverType::File);
    WaitWrites();
    PoolBlocker blocker;
    blocker.Fill();
    save->coins = 4;
    Saver()->OnApplicationPause(true); // older bytes wait for a worker
    save->coins = 5;
    // The main thread blocks in the quit while it waits for the queued write, so another thread
    // has to free the workers.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        blocker.Release();
    });
    Eng::PlayerLoop::Quit();
    mHost->Frame();
    opener.join();
    WaitWrites();
    EXPECT_EQ(Json("a")["coins"], 5) << "an older write landed after the quit write";
}

TEST_F(SaverManagerTest, AFailedWriteKeepsTheOldFileAndIsRetried) {
    auto save = Saver()->Load<PlayerSave>("a", SaverType::File);
    mHost->Frame();
    WaitWrites();
    const fs::path tmp = File("a").string() + ".tmp";
    // Writing goes through this temporary name, so a folder in its place makes the write fail
    // while the real file stays untouched.
    fs::create_directory(tmp); // the temporary file cannot be made
    save->coins = 9;
    Saver()->Save("a");
    mHost->AdvanceGame(5.1f);
    WaitWrites();
    EXPECT_TRUE(mHost->LogContains("Save write failed"));
    EXPECT_EQ(Json("a")["coins"], 100);
    EXPECT_TRUE(Saver()->GetSaver("a")->isDirty());

    fs::remove(tmp);
    // Save is not called again; the mark left by the failed write is enough for the next check.
    mHost->AdvanceGame(5.1f);
    WaitWrites();
    EXPECT_EQ(Json("a")["coins"], 9);
    EXPECT_FALSE(Saver()->GetSaver("a")->isDirty());
}

TEST_F(SaverManagerTest, EncryptedSavesAreTheJsonXoredWithTheKeyStream) {
    auto save = Saver()->Load<PlayerSave>("e", SaverType::Encraypted);
    save->name = "Zoë";
    Saver()->GetSaver("e")->SaveImmediatelyInMain();
    const std::string raw = LorqTest::ReadFile(File("e"));
    EXPECT_EQ(raw.find("coins"), std::string::npos);
    std::vector<std::uint8_t> bytes(raw.begin(), raw.end());
    // XOR with the same key stream undoes itself, so this turns the file back into JSON.
    MixTool::StreamMixByteData(bytes, MixKeys::Current().saveFileKey);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), R"({"coins":100,"name":"Zoë"})");

    Restart();
    save = Saver()->Load<PlayerSave>("e", SaverType::Encraypted);
    EXPECT_EQ(save->name, "Zoë");
    EXPECT_EQ(save->hooks, "loaded ");
}

TEST_F(SaverManagerTest, TransformSavesHoldNineFloatsPerTransform) {
    auto one = Eng::GameObject::Create("one");
    auto two = Eng::GameObject::Create("two");
    one->transform()->SetLocalPosition({1, 2, 3});
    two->transform()->SetLocalScale({2, 2, 2});
    two->transform()->SetLocalRotation({0.5f, 0.5f, 0.5f, 0.5f});
    ExList<Eng::Transform*> list{one->transform(), two->transform()};
    // Although no records come back, this call registers the two transforms that the save below
    // writes.
    EXPECT_EQ(Saver()->LoadTransform("t", list).Count(), 0); // no file yet
    Saver()->GetSaver("t")->SaveImmediately();
    WaitWrites();
    // A 4-byte count and 2 times 9 floats of 4 bytes: 4 + 72 = 76.
    EXPECT_EQ(fs::file_size(File("t")), 76u);

    Restart();
    auto records = Saver()->LoadTransform("t", {});
    ASSERT_EQ(records.Count(), 2);
    EXPECT_EQ(records[0].postion.x, 1);
    EXPECT_EQ(records[0].postion.z, 3);
    EXPECT_EQ(records[0].scale.y, 1);
    // The rotation comes back as the quaternion component that was set. Position and scale take
    // six of the nine floats, which leaves three for the rotation.
    EXPECT_EQ(records[1].rotation.y, 0.5f);
    EXPECT_EQ(records[1].scale.x, 2);
    // Nothing registered: nothing is written, the file stays.
    Saver()->OnApplicationPause(true);
    WaitWrites();
    EXPECT_EQ(fs::file_size(File("t")), 76u);

    // A truncated file reads as nothing and is kept aside.
    WriteFile(File("u"), std::string("\x03\x00\x00\x00", 4) + std::string(40, '\0'));
    // The count says 3 records, which need 3 times 36 = 108 bytes, but only 40 follow.
    EXPECT_EQ(Saver()->LoadTransform("u", {}).Count(), 0);
    EXPECT_TRUE(mHost->LogContains("truncated or malformed"));
    EXPECT_EQ(Aside(mDir / "ilcache").size(), 1u);
    // A transform save is not a data save.
    EXPECT_EQ(Saver()->Load<PlayerSave>("t", SaverType::File), nullptr);
}

TEST_F(SaverManagerTest, DeleteAndDeleteAll) {
    auto a = Saver()->Load<PlayerSave>("a", SaverType::File);
    auto b = Saver()->Load<PlayerSave>("b", SaverType::File);
    WaitWrites();
    WriteFile(mDir / "ilcache" / "notes.txt", "keep");
    a->coins = 1;

    Saver()->Delete("a");
    EXPECT_FALSE(fs::exists(File("a")));
    // The live object is reset in place, so code still holding it sees the first-run values.
    EXPECT_EQ(a->coins, 100); // first-run values again
    EXPECT_EQ(Saver()->GetSaver("a"), nullptr);
    Saver()->Save("a"); // nothing to mark until it is loaded again
    Saver()->OnApplicationPause(true);
    WaitWrites();
    EXPECT_FALSE(fs::exists(File("a")));
    auto again = Saver()->Load<PlayerSave>("a", SaverType::File);
    EXPECT_NE(again, a);

    b->coins = 2;
    // Marked just before DeleteAll: the pending change must not bring the file back.
    Saver()->Save("b");
    Saver()->DeleteAll();
    WaitWrites();
    EXPECT_FALSE(fs::exists(File("a")));
    EXPECT_FALSE(fs::exists(File("b")));
    EXPECT_TRUE(fs::exists(mDir / "ilcache" / "notes.txt"));
    EXPECT_EQ(b->coins, 100);
    EXPECT_EQ(Saver()->mSavers.Count(), 0);
}

TEST_F(SaverManagerTest, UnknownKindsAndNamesThatAreNotFileNamesGiveNoSaver) {
    EXPECT_EQ(Saver()->Load<PlayerSave>("x", static_cast<SaverType>(9)), nullptr);
    EXPECT_EQ(Saver()->GetSaver("x"), nullptr);
    for (const char* name : {"../escape", "a/b", "", ".."}) {
        EXPECT_EQ(Saver()->Load<PlayerSave>(name, SaverType::File), nullptr) << name;
    }
    WaitWrites();
    // Used as a path, ../escape would have left the save folder and ended up here.
    EXPECT_FALSE(fs::exists(mDir / "escape.jss"));
    EXPECT_TRUE(mHost->LogContains("is not a plain file name"));
}

// ---- Killed while saving ----

struct KillSave : SaverData {
    std::int64_t n = 0;
    // Repeats n in front of the padding, so a file that mixes two saves would not agree with
    // itself.
    std::string check;
};
ENG_JSON_FIELDS(KillSave, n, check)

std::string KillPad() { return std::string(32 * 1024, 'x'); }

// Run in a child process by the test below: saves in a loop through every write path and reports
// each completed save on a pipe.
TEST(SaverKillChild, DISABLED_SavesInALoop) {
    const char* dir = std::getenv("LORQ_SAVER_KILL_DIR");
    const char* fdText = std::getenv("LORQ_SAVER_KILL_FD");
    if (!dir || !fdText) GTEST_SKIP() << "started by SaverManagerKillTest";
    const int fd = std::atoi(fdText);
    TestHost host({.persistentDir = dir});
    auto save = TovlinApp::Saver()->Load<KillSave>("kill", SaverType::File);
    auto saver = TovlinApp::Saver()->GetSaver("kill");
    const std::string pad = KillPad();
    for (int i = 0;; ++i) {
        save->n += 1;
        save->check = std::to_string(save->n) + pad;
        TovlinApp::Saver()->Save("kill");
        // SaveImmediately, the main-thread write and the periodic check take turns, so a kill can
        // fall into any of them.
        switch (i % 3) {
            case 0: saver->SaveImmediately(); break;
            case 1: saver->SaveImmediatelyInMain(); break;
            default: host.AdvanceGame(5.1f); break;
        }
        saver->writer().WaitIdle();
        // A save still marked as changed was not stored, so it is not reported.
        if (saver->isDirty()) continue;
        const std::int64_t done = save->n;
        // Reported only after the write is complete, so the parent may treat each number as a
        // lower limit for the file. Eight bytes go into a pipe as a unit, so a kill leaves no half
        // number.
        if (::write(fd, &done, sizeof(done)) != sizeof(done)) break;
    }
}

TEST(SaverManagerKillTest, KilledWhileSavingLeavesTheLastCompletedSaveOrANewerOne) {
    std::string tmpl = (fs::temp_directory_path() / "lorq-saverkill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    const fs::path file = dir / "ilcache" / "kill.jss";
    const std::string pad = KillPad();
    std::mt19937 rng(20240611);
    // Kept across the rounds: each child loads the file left by the one before and counts on from
    // there.
    std::int64_t lastCompleted = 0;
    // scripts/kill-test asks for many more rounds and prints the figure; the suite runs a few.
    const char* roundsText = std::getenv("LORQ_KILL_ROUNDS");
    const int rounds = roundsText ? std::max(1, std::atoi(roundsText)) : 30;
    int exact = 0, newer = 0;
    for (int round = 0; round < rounds; ++round) {
        int pipeFds[2];
        // The child reports through the write end, and the parent closes its own copy after the
        // fork; otherwise its read loop would never see the end of the pipe.
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child replaces itself with the same binary, running only the disabled test. The
        // folder and the pipe number reach it through the environment, and the pipe stays open
        // across exec. _exit(127) is reached only if exec fails.
        if (pid == 0) {
            ::close(pipeFds[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::setenv("LORQ_SAVER_KILL_DIR", dir.c_str(), 1);
            ::setenv("LORQ_SAVER_KILL_FD", std::to_string(pipeFds[1]).c_str(), 1);
            ::execl("/proc/self/exe", "lorq_tests", "--gtest_also_run_disabled_tests",
                    "--gtest_filter=SaverKillChild.DISABLED_SavesInALoop", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        // Wait for the child's first completed save, then kill it at a random moment.
        pollfd wait{pipeFds[0], POLLIN, 0};
        // Waits at most 20 seconds. The kill then follows after a random 0 to 14999 microseconds.
        ASSERT_EQ(::poll(&wait, 1, 20000), 1) << "the child never saved";
        ::usleep(rng() % 15000);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child that skipped the test or failed to start would have exited normally and proved
        // nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped on its own";
        // Numbers sent before the kill are still in the pipe, and the loop reads them to the end.
        std::int64_t value = 0;
        while (::read(pipeFds[0], &value, sizeof(value)) == sizeof(value)) lastCompleted = std::max(lastCompleted, value);
        ::close(pipeFds[0]);

        nlohmann::json doc = nlohmann::json::parse(LorqTest::ReadFile(file), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << "broken save file after kill " << round;
        const std::int64_t n = doc["n"].get<std::int64_t>();
        ASSERT_EQ(doc["check"].get<std::string>(), std::to_string(n) + pad);
        // The file may be newer than the last report, because the kill can fall between finishing
        // a write and reporting it.
        ASSERT_GE(n, lastCompleted) << "the file is older than the last completed save";
        (n == lastCompleted ? exact : newer) += 1;
    }
    std::printf(
        "kill-test: %d kills at random moments; every save file parsed and held the last completed save (%d) "
        "or a newer one being written (%d); none older, none set aside\n",
        rounds, exact, newer);
    EXPECT_GT(lastCompleted, 0);
    // A child that had found an unreadable file would have moved it aside when loading, so an
    // empty list speaks for the loads between rounds too.
    EXPECT_TRUE(Aside(dir / "ilcache").empty());
    std::error_code ec;
    fs::remove_all(dir, ec);
}

} // namespace
} // namespace Lorq
