/*
 * Checks that timer passes, event dispatch and the task walk allocate nothing in steady use. Each
 * test registers its work, runs some of it so that first-use growth is over, then counts
 * allocations between Start and Stop. A check on totals or task state shows that the measured part
 * did real work.
 */
#include <gtest/gtest.h>

#include <any>
#include <array>
#include <string>

#include "framework/app/ModuleHub.h"
#include "framework/app/TovlinApp.h"
#include "framework/events/EventManager.h"
#include "framework/scheduling/ConditionalTask.h"
#include "framework/scheduling/TaskManager.h"
#include "framework/scheduling/TimerManager.h"
#include "support/AllocationCounter.h"
#include "support/TestHost.h"

using namespace Lorq;
using LorqTest::AllocationCounter;
using LorqTest::TestHost;

// Once warm, the timer passes of every type allocate nothing, firing or not.
TEST(SchedulingAllocation, TimerPassesAllocateNothing) {
    TestHost host;
    TimerManager* timers = TovlinApp::Timer();
    long fired = 0;
    for (int i = 0; i < 50; ++i) {
        timers->Update([&] { ++fired; });
        timers->LateUpdate([&](int v) { fired += v; }, 1);
        // 64 characters are too long for the usual in-place string storage, so a copy of the bound
        // argument on each call would show up as an allocation.
        timers->FixUpdate([&](const std::string& s) { fired += static_cast<long>(s.size() > 0); }, std::string(64, 's'));
        timers->GameSecond([&] { ++fired; })->SetGap(0.1f);
        timers->WorldSecond([&] { ++fired; })->SetGap(0.25f);
        timers->WaitUpdate(100000, [&] { ++fired; })->SetId("far" + std::to_string(i));
    }
    host.Frame(120);

    AllocationCounter::Start();
    host.Frame(600);
    const auto allocations = AllocationCounter::Stop();

    EXPECT_EQ(allocations, 0);
    EXPECT_GT(fired, 50 * 600);
}

TEST(SchedulingAllocation, EventDispatchAllocatesNothing) {
    TestHost host;
    EventManager* events = TovlinApp::Event();
    long sum = 0;
    for (int i = 0; i < 10; ++i) {
        events->Add(1, [&](int v, const std::string& s) { sum += v + static_cast<long>(s.size()); });
        events->Add(2, [&](int v) { return v + 1; });
    }
    // The arguments are built once outside the counted part, since wrapping a long string in
    // std::any allocates by itself.
    const std::array<std::any, 2> args{std::any(3), std::any(std::string(64, 'x'))};
    const std::array<std::any, 1> one{std::any(5)};
    events->Dispatch(1, args);

    AllocationCounter::Start();
    for (int i = 0; i < 1000; ++i) {
        events->Dispatch(1, args);
        sum += events->Dispatch<int>(2, one);
        events->Dispatch(404, {});
    }
    const auto allocations = AllocationCounter::Stop();

    EXPECT_EQ(allocations, 0);
    // Each of the 10 listeners adds 3 + 64 = 67 per dispatch, over 1001 dispatches with the
    // warm-up. Event 2 also has 10 listeners, but a dispatch yields one result, 5 + 1 = 6, not
    // their sum.
    EXPECT_EQ(sum, 1001 * 10 * 67 + 1000 * 6);
}

TEST(SchedulingAllocation, TheTaskWalkAllocatesNothing) {
    TestHost host;
    TaskManager* tasks = ModuleHub::Task();
    for (int i = 0; i < 50; ++i) {
        auto* t = tasks->Create<ConditionalTask>(static_cast<TaskPriority>(i % 3));
        t->finishCondition = [](TaskBase*) { return false; };
    }
    auto* parent = tasks->Create<ConditionalTask>();
    // No real child stands behind this count, so nothing lowers it and the walk meets a waiting
    // task in every frame.
    parent->AddChildCount(); // waits for ever
    host.Frame(10);

    AllocationCounter::Start();
    host.Frame(600);
    const auto allocations = AllocationCounter::Stop();

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(tasks->taskCount(), 51);
    EXPECT_EQ(parent->status, TaskStatus::Wait);
}
