#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/app/TovlinApp.h"
#include "framework/base/TvGameException.h"
#include "framework/scheduling/ThreadManager.h"
#include "framework/scheduling/ThreadMono.h"
#include "support/TestHost.h"

using namespace Lorq;
using LorqTest::TestHost;

namespace {
// A gate that worker actions wait on until the test opens it.
struct Gate {
    std::mutex lock;
    std::condition_variable cv;
    bool open = false;
    void Wait() {
        std::unique_lock g(lock);
        cv.wait(g, [this] { return open; });
    }
    void Open() {
        {
            std::lock_guard g(lock);
            open = true;
        }
        cv.notify_all();
    }
};
} // namespace

TEST(ThreadManager, TheSeventhCallerWaitsForAFreeSlot) {
    TestHost host;
    ThreadManager* threads = TovlinApp::Thread();
    Gate gate;
    std::atomic<int> started{0};
    for (int i = 0; i < ThreadManager::kMaxThreads; ++i)
        threads->RunAsync([&] {
            ++started;
            gate.Wait();
        });
    EXPECT_EQ(threads->numThreads(), 6);

    std::atomic<bool> seventhQueued{false};
    std::thread caller([&] {
        threads->RunAsync([] {});
        seventhQueued = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(seventhQueued.load());
    gate.Open();
    caller.join();
    EXPECT_TRUE(seventhQueued.load());
    threads->WaitAll();
    EXPECT_EQ(started.load(), 6);
    EXPECT_EQ(threads->numThreads(), 0);
}

TEST(ThreadManager, AnyWorkerExceptionIsLoggedAndFreesItsSlot) {
    TestHost host;
    ThreadManager* threads = TovlinApp::Thread();
    threads->RunAsync([] { throw TvGameException("ZK_framework failure"); });
    threads->RunAsync([] { throw std::runtime_error("plain failure"); });
    threads->RunAsync([] { throw 42; });
    threads->WaitAll();
    EXPECT_EQ(threads->numThreads(), 0);
    EXPECT_EQ(host.CountLines("Thread Error "), 3);
    EXPECT_TRUE(host.LogContains("plain failure"));
}

TEST(ThreadManager, ResultsComeBackOnTheMainThread) {
    TestHost host;
    ThreadManager* threads = TovlinApp::Thread();
    const auto mainId = std::this_thread::get_id();
    std::vector<std::string> ran;
    std::atomic<bool> workerDone{false};
    threads->RunAsync([&] {
        threads->RunInMainThread([&] { ran.push_back(std::this_thread::get_id() == mainId ? "main" : "worker"); });
        workerDone = true;
    });
    threads->WaitAll();
    ASSERT_TRUE(workerDone.load());
    host.Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"main"}));

    ran.clear();
    threads->RunInMainThread([&] { ran.push_back("next"); }, 0);
    threads->RunInMainThread([&] { throw std::runtime_error("main action failed"); });
    threads->RunInMainThread([&] { ran.push_back("late"); }, 0.5f);
    host.Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"next"}));
    EXPECT_TRUE(host.LogContains("main action failed"));
    host.AdvanceGame(0.45f);
    EXPECT_EQ(ran.size(), 1u);
    host.AdvanceGame(0.1f);
    EXPECT_EQ(ran, (std::vector<std::string>{"next", "late"}));
}

TEST(ThreadManager, CallersOnManyThreadsNeverPassTheCapTogether) {
    TestHost host;
    ThreadManager* threads = TovlinApp::Thread();
    for (int round = 0; round < 10 && !::testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE(round);
        Gate gate;
        std::atomic<bool> go{false};
        std::atomic<int> queued{0};
        std::vector<std::thread> callers;
        for (int i = 0; i < 2 * ThreadManager::kMaxThreads; ++i)
            callers.emplace_back([&] {
                while (!go.load()) std::this_thread::yield();
                threads->RunAsync([&] { gate.Wait(); });
                ++queued;
            });
        go = true; // all callers at once
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (queued.load() < ThreadManager::kMaxThreads && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(queued.load(), ThreadManager::kMaxThreads);
        EXPECT_EQ(threads->numThreads(), ThreadManager::kMaxThreads);
        gate.Open();
        for (auto& caller : callers) caller.join();
        threads->WaitAll();
    }
}

// TovlinApp::Init from a queued action disposes the worker module, which empties its queue while
// the batch is running: the rest of the batch is dropped, the running action finishes safely.
TEST(ThreadManager, AnActionThatResetsTheModulesEndsItsBatch) {
    TestHost host;
    std::vector<std::string> ran;
    TovlinApp::Thread()->RunInMainThread([&ran, tag = std::string(64, 'a')] {
        TovlinApp::Init();
        ran.push_back(tag.substr(0, 1)); // its own captures are still alive
    });
    TovlinApp::Thread()->RunInMainThread([&] { ran.push_back("dropped"); });
    host.Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
    EXPECT_EQ(ThreadMono::sActionCount.load(), 0u);
    // The module made anew queues and runs again; the same holds for a delayed batch.
    TovlinApp::Thread()->RunInMainThread(
        [&ran, tag = std::string(64, 'd')] {
            TovlinApp::Init();
            ran.push_back(tag.substr(0, 1));
        },
        0.1f);
    TovlinApp::Thread()->RunInMainThread([&] { ran.push_back("dropped late"); }, 0.1f);
    host.AdvanceGame(0.2f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "d"}));
}

// After a module reset the old queue component stays on the root object beside the new one; the
// shared counters must not let the old one hide the new one's actions.
TEST(ThreadManager, ActionsQueuedAfterAResetStillRun) {
    TestHost host;
    std::vector<std::string> ran;
    TovlinApp::Thread()->RunInMainThread([&] { ran.push_back("before"); });
    host.Frame();
    TovlinApp::Init();
    for (int frame = 0; frame < 3; ++frame) {
        TovlinApp::Thread()->RunInMainThread([&ran, frame] { ran.push_back("next " + std::to_string(frame)); });
        TovlinApp::Thread()->RunInMainThread([&ran, frame] { ran.push_back("late " + std::to_string(frame)); }, 0.01f);
        host.Frame(2);
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "next 0", "late 0", "next 1", "late 1", "next 2", "late 2"}));
}

// A reset used to wait for every running action: one that waits on the main thread deadlocked
// TovlinApp::Init, and a slow one blocked the frame. Running actions now finish on their own.
TEST(ThreadManager, AResetDoesNotWaitForRunningActions) {
    TestHost host;
    std::atomic<bool> mainThreadAnswered{false}, finished{false};
    TovlinApp::Thread()->RunAsync([&] {
        while (!mainThreadAnswered) std::this_thread::yield(); // waits on the main thread
        finished = true;
    });
    TovlinApp::Init(); // returns: the action keeps running
    EXPECT_FALSE(finished);
    mainThreadAnswered = true;
    TovlinApp::Thread()->WaitAll(); // the new module still counts the old action against the cap
    EXPECT_TRUE(finished);
    EXPECT_EQ(TovlinApp::Thread()->numThreads(), 0);
}
