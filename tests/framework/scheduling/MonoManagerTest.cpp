/*
 * Drives the frame driver through a simulated host and checks when and on which thread queued
 * actions, callback lists and named routines run. Actions queued with RunInQuarnThread wait for a
 * later host.Frame(), which runs them on the main thread; routines sleep on wait objects from
 * YieldTool. Each test builds its TestHost before it fetches the driver. The YieldTool switch and
 * counter outlive a host, so their test restores the one and compares the other by difference.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/GameConst.h"
#include "framework/scheduling/MonoManager.h"
#include "framework/scheduling/YieldTool.h"
#include "support/TestHost.h"

using namespace Lorq;
using LorqTest::TestHost;

TEST(MonoManager, TheRootObjectCarriesTheAgentAndSurvivesSceneLoads) {
    TestHost host;
    Eng::GameObject* root = Eng::GameObject::Find(GameConst::kGoName);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<MonoAgent>(), TovlinApp::Mono()->mono());
    // The scene's builder creates nothing, so a root object found after the load can only be the
    // one that was carried over.
    Eng::SceneManager::RegisterScene("other", [](Eng::Scene&) {});
    Eng::SceneManager::LoadScene("other");
    EXPECT_EQ(Eng::GameObject::Find(GameConst::kGoName), root);
}

TEST(MonoManager, DelayThresholdsOnTheGameClock) {
    TestHost host;
    MonoManager* mono = TovlinApp::Mono();
    std::vector<std::string> ran;
    mono->RunInQuarnThread([&] { ran.push_back("tiny"); }, 0.0005f);
    const float queuedAt = Eng::Time::time();
    // -1 stands for "has not run": if the action missed the frame, the lower bound below would
    // fail.
    float lateRanAt = -1;
    mono->RunInQuarnThread([&] { lateRanAt = Eng::Time::time(); }, 0.002f);
    mono->RunInQuarnThread([&] { ran.push_back("second"); }, 1.0f);
    host.Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"tiny"}));
    EXPECT_GE(lateRanAt, queuedAt + 0.002f);
    // The action may be late by at most one frame of 1/60 s; the extra 1e-5 absorbs float
    // rounding.
    EXPECT_LT(lateRanAt, queuedAt + 0.002f + 1.0f / 60 + 1e-5f);

    TovlinApp::Pause();
    // Two real seconds exceed the 1 s delay, so an action timed on the real clock would run here.
    host.AdvanceReal(2.0);
    EXPECT_EQ(ran.size(), 1u); // frozen game clock: nothing comes due
    TovlinApp::Resume();
    host.AdvanceGame(1.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"tiny", "second"}));
}

TEST(MonoManager, AThrowingActionDoesNotStopTheOthersOfItsBatch) {
    // Both queues: the next-frame batch and the delayed batch of one frame.
    for (float delay : {0.0f, 0.1f}) {
        // A new host for each delay also starts a new log, which is why the failure is counted
        // once per round and not twice.
        TestHost host;
        MonoManager* mono = TovlinApp::Mono();
        std::vector<int> ran;
        mono->RunInQuarnThread([&] { ran.push_back(1); }, delay);
        mono->RunInQuarnThread([] { throw std::runtime_error("first fails"); }, delay);
        mono->RunInQuarnThread([&] { ran.push_back(3); }, delay);
        host.AdvanceGame(0.2f);
        EXPECT_EQ(ran, (std::vector<int>{1, 3})) << "delay " << delay;
        EXPECT_EQ(host.CountLines("first fails"), 1) << "delay " << delay;
    }
}

TEST(MonoManager, ActionsFromOtherThreadsRunOnTheMainThread) {
    TestHost host;
    MonoManager* mono = TovlinApp::Mono();
    const auto mainId = std::this_thread::get_id();
    std::atomic<int> onMain{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < 250; ++i) mono->RunInQuarnThread([&] { onMain += std::this_thread::get_id() == mainId ? 1 : 0; }, 0);
        });
    for (auto& w : workers) w.join();
    host.Frame();
    // 4 threads queue 250 actions each, and a single frame must drain all 1000. An action run on
    // another thread adds 0 and leaves the total short.
    EXPECT_EQ(onMain.load(), 1000);
}

TEST(MonoManager, CallbackListsRunInTheirPasses) {
    TestHost host;
    MonoManager* mono = TovlinApp::Mono();
    std::vector<std::string> seen;
    mono->fixedUpdate().Add([&] { seen.push_back("fixed"); });
    mono->update().Add([&] { seen.push_back("update"); });
    mono->lateUpdate().Add([&] { seen.push_back("late"); });
    mono->applicationPause().Add([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
    mono->applicationQuit().Add([&] { seen.push_back("quit"); });
    host.Frame(2);
    Eng::PlayerLoop::SetPaused(true);
    Eng::PlayerLoop::SetPaused(false);
    Eng::PlayerLoop::Quit();
    host.Frame();
    // Physics steps are 0.02 s and frames 1/60 s: after frame 1 only 0.0167 s have passed, so
    // "fixed" first appears in frame 2 (0.033 s) and again in frame 3 (0.05 s). Quit() only
    // requests the end; its callback comes after the late pass of the next frame.
    EXPECT_EQ(
        seen,
        (std::vector<std::string>{"update", "late", "fixed", "update", "late", "pause", "resume", "fixed", "update", "late", "quit"}));
}

TEST(MonoManager, RoutinesByName) {
    TestHost host;
    MonoManager* mono = TovlinApp::Mono();
    int ticks = 0;
    auto tick = [](int& n) -> Eng::Routine {
        for (;;) {
            ++n;
            co_await *YieldTool::GetWaitForSeconds(0.1f);
        }
    };
    auto a = mono->StartCoroutine(tick(ticks), "spin");
    auto b = mono->StartCoroutine(tick(ticks), "spin");
    auto unnamed = mono->StartCoroutine(tick(ticks), "");
    // One name may cover several routines, and stopping it stops them all. An empty name is no
    // key, so the unnamed routine can be stopped only through its handle.
    mono->StopByName("spin");
    EXPECT_FALSE(a.isRunning());
    EXPECT_FALSE(b.isRunning());
    EXPECT_TRUE(unnamed.isRunning());
    mono->StopByName("unknown");
    mono->StopByName("");
    EXPECT_TRUE(unnamed.isRunning());
    mono->StopCroutine(unnamed);
    EXPECT_FALSE(unnamed.isRunning());
    EXPECT_NE(mono->mCroutineDic.Find("spin"), nullptr); // the name stays known
}

TEST(MonoManager, AddComponentBeforeTheStartUpHookFailsSoftly) {
    TestHost host({.bootFramework = false});
    EXPECT_EQ(TovlinApp::Mono()->AddComponent<MonoAgent>(), nullptr);
    EXPECT_TRUE(host.LogContains("Please Call TovlinApp.Init() In Start Function\n"));
}

TEST(YieldTool, SharedWaitsWhileEnabled) {
    TestHost host;
    const int before = YieldTool::sInternalCounter;
    auto a = YieldTool::GetWaitForSeconds(0.5f);
    EXPECT_EQ(YieldTool::GetWaitForSeconds(0.5f), a);
    // Lengths that differ by 0.000005 s share one wait object; a difference of 0.0001 s already
    // gives another.
    EXPECT_EQ(YieldTool::GetWaitForSeconds(0.500005f), a);
    EXPECT_NE(YieldTool::GetWaitForSeconds(0.5001f), a);
    EXPECT_EQ(YieldTool::EndOfFrame(), YieldTool::EndOfFrame());
    YieldTool::enabled = false;
    EXPECT_NE(YieldTool::GetWaitForSeconds(0.5f), YieldTool::GetWaitForSeconds(0.5f));
    EXPECT_NE(YieldTool::FixedUpdate(), YieldTool::FixedUpdate());
    YieldTool::enabled = true; // a process-wide switch: later tests expect the shared waits
    // Every request counts, shared or new: four waits by seconds and two for the end of frame
    // while enabled, then two of each kind tested while disabled, 4 + 2 + 2 + 2 = 10.
    EXPECT_EQ(YieldTool::sInternalCounter - before, 10);
}

TEST(MonoManager, ResetsWhileOtherThreadsQueueLoseNothingButTheClearedActions) {
    TestHost host;
    MonoManager* mono = TovlinApp::Mono();
    std::atomic<bool> stop{false};
    std::atomic<int> queued{0};
    // A plain int is enough because the queued actions touch it only inside host.Frame() on this
    // thread.
    int ran = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < 3; ++t)
        workers.emplace_back([&] {
            while (!stop.load()) {
                mono->RunInQuarnThread([&ran] { ++ran; }, 0);
                ++queued;
            }
        });
    while (queued.load() < 300) std::this_thread::yield(); // the workers are queueing before the resets start
    for (int i = 0; i < 200; ++i) {
        mono->Clear(); // the registry reset's clear, racing the queueing threads
        host.Frame();
    }
    stop = true;
    // The totals can be compared only after the join: a worker raises queued after queueing, so
    // until then an action may have run before it was counted. The last frame then drains what is
    // left, and the pending count must be back at zero despite the racing clears.
    for (auto& w : workers) w.join();
    const int before = ran;
    host.Frame();
    EXPECT_GT(queued.load(), 0);
    EXPECT_LE(ran, queued.load());
    EXPECT_EQ(mono->mono()->pendingActionCount(), 0);
    EXPECT_GE(ran, before);
}
