/*
 * Checks the life of a task from creation through waiting, running, finishing or cancelling to
 * reuse from the pool. StepTask finishes after a set number of updates and writes its hooks to a
 * shared log, which the fixture connects. Tasks only move on when host.Frame() makes the manager
 * walk its list, so the expected values depend on list order and on the exact number of frames. A
 * finished or cancelled task may stay listed until the next walk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/app/ModuleHub.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/TvGameException.h"
#include "framework/scheduling/ConditionalTask.h"
#include "framework/scheduling/MonoManager.h"
#include "framework/scheduling/TaskManager.h"
#include "support/TestHost.h"

using namespace Lorq;
using LorqTest::TestHost;

namespace {

// Runs for `frames` updates, then finishes; records what happened to it.
class StepTask : public TaskBase {
public:
    // Tasks are created by the manager, so the log reaches them through this static pointer. While
    // it is null, as in tests without the fixture, nothing is recorded.
    static inline std::vector<std::string>* sLog = nullptr;
    int frames = 1;
    int updates = 0;
    int starts = 0;
    std::string name;
    bool finishOnStart = false;
    bool throwOnUpdate = false;

    // A pooled record can come out again as another task, so every field must return to its
    // default. A leftover updates of 3 would make a new two-frame task finish on its first update.
    void Clear() override {
        TaskBase::Clear();
        frames = 1;
        updates = starts = 0;
        name.clear();
        finishOnStart = throwOnUpdate = false;
    }
    void TaskOnStart() override {
        ++starts;
        Note("start");
        if (finishOnStart) FinishTask();
    }
    void TaskOnUpdate() override {
        ++updates;
        Note("update");
        // The throw comes after the count and the log entry but before the finish check, so a
        // failing task still shows its updates and never finishes by itself.
        if (throwOnUpdate) throw std::runtime_error("task " + name + " failed");
        if (updates >= frames) FinishTask();
    }
    void TaskOnCancel() override { Note("cancel#" + std::to_string(taskId)); }

private:
    void Note(const std::string& pWhat) {
        if (sLog) sLog->push_back(name + " " + pWhat);
    }
};

class TaskManagerTest : public ::testing::Test {
protected:
    TaskManagerTest() { StepTask::sLog = &log; }
    // This body runs before the members are destroyed, so tasks torn down along with the host no
    // longer write to the log.
    ~TaskManagerTest() override { StepTask::sLog = nullptr; }

    StepTask* Make(const std::string& pName, int pFrames, TaskPriority pPriority = TaskPriority::DefaultPriority) {
        StepTask* t = tasks->Create<StepTask>(pPriority);
        t->name = pName;
        t->frames = pFrames;
        return t;
    }

    // Declaration order matters: the host must be up before ModuleHub::Task() is asked for the
    // manager. The pointer in tasks is good only until a test resets the modules.
    std::vector<std::string> log;
    TestHost host;
    TaskManager* tasks = ModuleHub::Task();
};

std::vector<int> Ids(const TaskManager* pTasks) {
    std::vector<int> ids;
    for (TaskBase* t : pTasks->runningTasks()) ids.push_back(t->taskId);
    return ids;
}

} // namespace

TEST_F(TaskManagerTest, HigherPriorityFirstCreationOrderWithinAPriority) {
    tasks->Create<StepTask>(TaskPriority::DefaultPriority);
    tasks->Create<StepTask>(TaskPriority::HighPriority);
    tasks->Create<StepTask>(TaskPriority::MiddlePriority);
    tasks->Create<StepTask>(TaskPriority::HighPriority);
    // Ids count up from 1 in creation order: 2 and 4 are the high ones, 3 the middle one and 1 the
    // default one.
    EXPECT_EQ(Ids(tasks), (std::vector<int>{2, 4, 3, 1}));
}

TEST_F(TaskManagerTest, RunningTasksUpdateEveryFrameAndLeaveWhenFinished) {
    int finished = 0;
    StepTask* t = Make("a", 3);
    t->OnFinish([&](TaskBase*) { ++finished; })->OnFinish([&](TaskBase*) { ++finished; });
    EXPECT_EQ(t->status, TaskStatus::Create);
    host.Frame();
    EXPECT_EQ(t->status, TaskStatus::Running);
    // The first frame both started and updated the task, so its third update, which finishes it,
    // falls in frame 3. It leaves the list in frame 4 without another update.
    host.Frame(2);
    EXPECT_EQ(finished, 2); // every finish subscriber
    EXPECT_EQ(tasks->taskCount(), 1);
    host.Frame();
    EXPECT_EQ(tasks->taskCount(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a update", "a update", "a update"}));
}

// Children that finish on frames 1 and 2: a parent listed before them starts at the next walk, a
// parent listed after them in the same walk.
TEST(TaskManager, AParentStartsOnceItsChildrenHaveFinished) {
    struct Case {
        const char* name;
        bool parentFirst;
        int startFrame;
    };
    for (const Case c : {Case{"parent first", true, 3}, Case{"parent last", false, 2}}) {
        SCOPED_TRACE(c.name);
        TestHost local;
        TaskManager* t = ModuleHub::Task();
        auto make = [&](const std::string& pName, int pFrames) {
            StepTask* task = t->Create<StepTask>();
            task->name = pName;
            task->frames = pFrames;
            return task;
        };
        // All priorities are equal, so creation order decides whether the walk meets the parent
        // before or after its children. Child b finishes in frame 2; a parent already passed in
        // that walk has to wait for frame 3.
        StepTask* parent = c.parentFirst ? make("parent", 1) : nullptr;
        StepTask* a = make("a", 1);
        StepTask* b = make("b", 2);
        if (!parent) parent = make("parent", 1);
        a->SetParent(parent);
        b->SetParent(parent);
        EXPECT_EQ(parent->childCount(), 2);
        int frame = 0, startedAt = 0;
        // Captures frame by reference, so the callback stores the number of the frame in which it
        // is called.
        parent->OnStart([&](TaskBase*) { startedAt = frame; });
        for (frame = 1; frame <= 4; ++frame) {
            local.Frame();
            if (frame < c.startFrame) {
                EXPECT_EQ(parent->status, TaskStatus::Wait) << "frame " << frame;
            }
        }
        EXPECT_EQ(startedAt, c.startFrame);
    }
}

TEST_F(TaskManagerTest, FinishingInTheStartHookLeavesInTheSameWalk) {
    int finished = 0;
    StepTask* t = Make("quick", 1);
    t->finishOnStart = true;
    t->OnFinish([&](TaskBase*) { ++finished; });
    host.Frame();
    EXPECT_EQ(tasks->taskCount(), 0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"quick start"}));
}

TEST_F(TaskManagerTest, RepeatRestartsTwiceThenFinishes) {
    StepTask* t = Make("r", 1000);
    int starts = 0, finishes = 0;
    t->OnStart([&](TaskBase*) { ++starts; });
    t->OnStart([&](TaskBase*) { starts += 10; }); // replaces the first
    t->OnFinish([&](TaskBase*) { ++finishes; });
    // No frame runs in this test: RepeatTask itself restarts the task and calls the start hook and
    // callback. Two restarts at 10 each give 20; had the first callback been kept, it would be 22.
    // The third call finds no repeats left and finishes the task.
    t->RepeatTask();
    t->RepeatTask();
    EXPECT_EQ(t->status, TaskStatus::Running);
    EXPECT_EQ(starts, 20);
    EXPECT_EQ(finishes, 0);
    t->RepeatTask();
    EXPECT_EQ(t->status, TaskStatus::Finished);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(t->starts, 2);
}

TEST_F(TaskManagerTest, Cancelling) {
    EXPECT_FALSE(tasks->Cancel(42));
    try {
        tasks->Cancel(static_cast<TaskBase*>(nullptr));
        ADD_FAILURE() << "no exception";
    } catch (const TvGameException& e) {
        EXPECT_STREQ(e.what(), "ZK_Task Is Invalid.");
    }

    StepTask* a = Make("a", 100);
    StepTask* b = Make("b", 100);
    Make("c", 100);
    host.Frame();
    EXPECT_TRUE(tasks->Cancel(a));
    EXPECT_TRUE(tasks->Cancel(b->taskId));
    // Cancelling changes the status at once, but the task leaves the list in the next walk. The
    // status is read before that frame, while the record still belongs to this task.
    EXPECT_EQ(a->status, TaskStatus::Free);
    host.Frame();
    EXPECT_EQ(tasks->taskCount(), 1);
    tasks->CancelAll();
    host.Frame();
    EXPECT_EQ(tasks->taskCount(), 0);
    // Task c updates in the first two frames; CancelAll comes before the third, which adds no
    // update.
    EXPECT_EQ(std::count(log.begin(), log.end(), "c update"), 2);
}

TEST_F(TaskManagerTest, AConditionalTaskFinishesWhenItsConditionHolds) {
    bool ready = false;
    int finished = 0;
    auto* t = tasks->Create<ConditionalTask>();
    t->finishCondition = [&](TaskBase*) { return ready; };
    t->OnFinish([&](TaskBase*) { ++finished; });
    host.Frame(3);
    EXPECT_EQ(t->status, TaskStatus::Running);
    ready = true;
    host.Frame();
    EXPECT_EQ(finished, 1);
    host.Frame();
    EXPECT_EQ(tasks->taskCount(), 0);
}

TEST_F(TaskManagerTest, AFailingCallbackOrHookIsLoggedAndTheWalkGoesOn) {
    StepTask* bad = Make("bad", 100);
    bad->throwOnUpdate = true;
    StepTask* next = Make("next", 100);
    // The start callback fails in frame 1, yet that frame's update still follows, hence 3 updates
    // in 3 frames. The other task fails on each update and stays in the list, giving one log line
    // per frame.
    next->OnStart([](TaskBase*) { throw TvGameException("ZK_start callback failed"); });
    int laterUpdates = 0;
    TovlinApp::Mono()->update().Add([&] { ++laterUpdates; });
    host.Frame(3);
    EXPECT_EQ(next->updates, 3);
    EXPECT_EQ(laterUpdates, 3); // later frame subscribers are not starved
    EXPECT_EQ(host.CountLines("task bad failed"), 3);
    EXPECT_TRUE(host.LogContains("ZK_start callback failed"));
}

// A cancelled parent goes back to the pool and may come out as another task before its child
// finishes: the child's completion must not reach the new task.
TEST_F(TaskManagerTest, AChildFinishingAfterItsParentWasRecycledLeavesTheNewTaskAlone) {
    StepTask* parent = Make("parent", 1);
    StepTask* child = Make("child", 3);
    child->SetParent(parent);
    tasks->Cancel(parent);
    host.Frame(); // parent leaves and is pooled
    StepTask* reused = Make("reused", 100);
    // Holds the new task in Wait with a count of 1. A completion that wrongly reached it would
    // lower the count to 0 and let it start.
    reused->AddChildCount();
    ASSERT_EQ(reused, parent); // the same record, now a different task
    host.Frame(3);             // the child finishes
    EXPECT_EQ(reused->childCount(), 1);
    EXPECT_EQ(reused->status, TaskStatus::Wait);
}

TEST_F(TaskManagerTest, AResetCancelsTheTasksWithTheirDataAndRestartsIds) {
    Make("a", 100);
    Make("b", 100);
    host.Frame();
    TovlinApp::Init();
    // The names in the last two entries show that the cancel hook ran while the tasks still had
    // their data, in list order.
    EXPECT_EQ((std::vector<std::string>(log.end() - 2, log.end())), (std::vector<std::string>{"a cancel#1", "b cancel#2"}));
    TaskManager* fresh = ModuleHub::Task();
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Create<StepTask>()->taskId, 1);
}
