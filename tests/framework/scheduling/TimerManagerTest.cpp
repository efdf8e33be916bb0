/*
 * Checks on which pass of the game loop each kind of timer fires, and what pausing, stopping,
 * removing, renaming and throwing do to it. A test adds callbacks through the timer manager, steps
 * the host by frames or physics steps, and compares what the callbacks recorded with the expected
 * passes. The first test walks a table with a new host for each row, while the fixture tests share
 * one host and one manager within a test. A rule that returns throughout is that a finished timer
 * stays counted until the next pass of its type takes it out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/loop/Time.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/TvGameException.h"
#include "framework/scheduling/MonoManager.h"
#include "framework/scheduling/TimerManager.h"
#include "support/TestHost.h"

using namespace Lorq;
using LorqTest::TestHost;

namespace {

// Steps one pass of a clock and reports the index of that pass (1-based).
struct Clock {
    const char* name;
    std::function<void(TestHost&)> step;
};
// The table's numbers imply 60 frames a second on this clock and 50 steps a second on the physics
// clock: WorldSecond repeats after 60 passes (1, 61, 121), GameSecond after 50 (1, 51, 101).
const Clock kFrames{"frames", [](TestHost& h) { h.Frame(); }};
const Clock kSteps{"physics steps", [](TestHost& h) { h.PhysicsSteps(1); }};

struct PassCase {
    const char* name;
    // Adds the timer under test with the given callback; modifiers such as SetLoop or SetGap are
    // chained on the returned timer before the first pass runs.
    std::function<ITimerData*(TimerManager*, std::function<void()>)> add;
    Clock clock;
    // Runs past the last expected firing where a timer should end, so that one firing too many
    // would show up as well.
    int passes;
    std::vector<int> firedAt; // pass indices at which the callback ran
    // The value Eng::Time::inFixedTimeStep() must have while the callback runs.
    bool inPhysicsStep;
};

// Members are initialised in declaration order, so the host exists before the manager is asked
// for. Keep host above timers.
class TimerManagerTest : public ::testing::Test {
protected:
    TestHost host;
    TimerManager* timers = TovlinApp::Timer();
};

} // namespace

TEST(TimerManager, EachFamilyFiresOnItsClockAndPass) {
    // Frame delays count passes, and 0 behaves like 1: both fire on pass 1. A gap of 3 means every
    // third pass (1, 4, 7). A delay in seconds starts at the timer's first pass: 0.05 s is 3
    // frames, so WaitWorldSecond is due at pass 1 + 3 = 4 and is seen one pass later, at 5.
    const std::vector<PassCase> cases = {
        {"Update", [](TimerManager* t, auto cb) { return t->Update(cb); }, kFrames, 4, {1, 2, 3, 4}, false},
        {"Update loop 3", [](TimerManager* t, auto cb) { return t->Update(cb)->SetLoop(3); }, kFrames, 6, {1, 2, 3}, false},
        {"Update gap 3", [](TimerManager* t, auto cb) { return t->Update(cb)->SetGap(3); }, kFrames, 8, {1, 4, 7}, false},
        {"Update delay 3", [](TimerManager* t, auto cb) { return t->Update(cb)->SetDelay(3); }, kFrames, 5, {3, 4, 5}, false},
        {"WaitUpdate 0", [](TimerManager* t, auto cb) { return t->WaitUpdate(0, cb); }, kFrames, 4, {1}, false},
        {"WaitUpdate 1", [](TimerManager* t, auto cb) { return t->WaitUpdate(1, cb); }, kFrames, 4, {1}, false},
        {"WaitUpdate 3", [](TimerManager* t, auto cb) { return t->WaitUpdate(3, cb); }, kFrames, 6, {3}, false},
        {"LateUpdate", [](TimerManager* t, auto cb) { return t->LateUpdate(cb); }, kFrames, 3, {1, 2, 3}, false},
        {"WaitLateUpdate 2", [](TimerManager* t, auto cb) { return t->WaitLateUpdate(2, cb); }, kFrames, 4, {2}, false},
        {"FixUpdate", [](TimerManager* t, auto cb) { return t->FixUpdate(cb); }, kSteps, 3, {1, 2, 3}, true},
        {"WaitFixUpdate 4", [](TimerManager* t, auto cb) { return t->WaitFixUpdate(4, cb); }, kSteps, 6, {4}, true},
        {"GameSecond", [](TimerManager* t, auto cb) { return t->GameSecond(cb); }, kSteps, 120, {1, 51, 101}, true},
        {"GameSecond gap 0.5", [](TimerManager* t, auto cb) { return t->GameSecond(cb)->SetGap(0.5f); }, kSteps, 60, {1, 26, 51}, true},
        // Due at the start step's time + 0.1 s (5 steps); seen one pass later.
        {"WaitGameSecond 0.1", [](TimerManager* t, auto cb) { return t->WaitGameSecond(0.1f, cb); }, kSteps, 10, {7}, true},
        {"WorldSecond", [](TimerManager* t, auto cb) { return t->WorldSecond(cb); }, kFrames, 125, {1, 61, 121}, false},
        {"WaitWorldSecond 0.05", [](TimerManager* t, auto cb) { return t->WaitWorldSecond(0.05f, cb); }, kFrames, 8, {5}, false},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each row restarts the clocks and the manager, so no timer or elapsed time
        // leaks from one row into the next.
        TestHost local;
        TimerManager* t = TovlinApp::Timer();
        // Declared outside the loop because the callback captures it by reference and reads the
        // index of the pass being run.
        int pass = 0;
        std::vector<int> firedAt;
        bool wrongPass = false;
        c.add(t, [&] {
            firedAt.push_back(pass);
            // Collected with |= so that a single firing in the wrong kind of pass is remembered
            // even if later ones are right.
            wrongPass |= Eng::Time::inFixedTimeStep() != c.inPhysicsStep;
        });
        for (pass = 1; pass <= c.passes; ++pass) c.clock.step(local);
        EXPECT_EQ(firedAt, c.firedAt) << "on " << c.clock.name;
        EXPECT_FALSE(wrongPass);
    }
}

// Pins the order inside one frame: frame timers, then a plain update subscriber added after the
// manager exists, then late timers. Game code in an update handler can therefore rely on that
// frame's Update timers having run.
TEST_F(TimerManagerTest, FrameTimersRunBeforeLaterUpdateSubscribersAndLateTimersAfter) {
    std::vector<std::string> order;
    timers->Update([&] { order.push_back("frame timer"); });
    timers->LateUpdate([&] { order.push_back("late timer"); });
    TovlinApp::Mono()->update().Add([&] { order.push_back("update"); });
    host.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"frame timer", "update", "late timer"}));
}

TEST_F(TimerManagerTest, ValueCallbacksReceiveTheirValues) {
    std::vector<std::string> got;
    timers->WaitUpdate(
        1, [&](int v) { got.push_back(std::to_string(v)); }, 7);
    // The string is a temporary that dies at the end of this statement, long before the callback
    // runs, so the timer has to hold its own copy. Forty characters are also too long for the
    // small-string buffer of the common standard libraries.
    timers->WaitUpdate(
        1, [&](const std::string& v) { got.push_back(v); }, std::string(40, 'x'));
    // This late timer is set up for two firings, which is why three frames leave exactly two
    // "late" entries.
    timers->Add(
        TimerType::LateFrame, 0, 2, [&] { got.push_back("late"); }, 1);
    host.Frame(3);
    EXPECT_EQ(got, (std::vector<std::string>{"7", std::string(40, 'x'), "late", "late"}));
}

// Follows a game-second one-shot through its life: it starts at its first pass, fires once, is
// still counted after firing, and is gone one physics step later.
TEST_F(TimerManagerTest, AOneShotIsRemovedAtTheNextPassOfItsType) {
    host.PhysicsSteps(3);
    int fired = 0;
    timers->WaitGameSecond(2.5f, [&] { ++fired; });
    // The first pass fixes the start time, so the reference time is read only after this step.
    host.PhysicsSteps(1);
    const float start = Eng::Time::fixedTime();
    float firedTime = -1;
    // The delay needs about 2.5 / 0.02 = 125 steps; the limit of 1000 only stops the loop from
    // hanging if the timer never fires.
    while (fired == 0 && host.physicsStepCount() < 1000) {
        host.PhysicsSteps(1);
        if (fired) firedTime = Eng::Time::fixedTime();
    }
    EXPECT_EQ(fired, 1);
    // One extra step of 0.02 s is expected because a due timer is seen one pass later; the
    // tolerance allows a step of rounding either way.
    EXPECT_NEAR(firedTime - start, 2.5f + 0.02f, 0.021f);
    EXPECT_EQ(timers->timerCount(), 1);
    host.PhysicsSteps(1);
    EXPECT_EQ(timers->timerCount(), 0);
    EXPECT_EQ(fired, 1);
}

// Timers driven by physics steps, GameSecond and FixUpdate alike, stand still while the
// application is paused. Those driven by frames, WorldSecond and Update, go on.
TEST_F(TimerManagerTest, ApplicationPauseFreezesOnlyGameSecondTimers) {
    int game = 0, fix = 0, world = 0, frame = 0;
    timers->GameSecond([&] { ++game; });
    timers->FixUpdate([&] { ++fix; });
    timers->WorldSecond([&] { ++world; });
    timers->Update([&] { ++frame; });
    host.Frame(2);
    const int gameBefore = game, fixBefore = fix, worldBefore = world, frameBefore = frame;

    TovlinApp::Pause();
    // At 60 frames a second 3.05 s is about 183 frames, enough for three more world seconds; the
    // extra 0.05 s keeps the third one clear of the edge.
    host.AdvanceReal(3.05);
    EXPECT_EQ(game, gameBefore);
    EXPECT_EQ(fix, fixBefore);
    EXPECT_EQ(world - worldBefore, 3);
    EXPECT_GE(frame - frameBefore, 180);

    TovlinApp::Resume();
    // Just over one second gives room for exactly one more GameSecond firing, so the paused time
    // is not made up with a burst.
    host.AdvanceGame(1.1f);
    EXPECT_EQ(game, gameBefore + 1);
    EXPECT_GT(fix, fixBefore);
}

// Shows how the two kinds differ on resume: a one-shot keeps its original due time, while a
// repeating timer starts a new interval.
TEST_F(TimerManagerTest, PauseAndResumeById) {
    std::vector<float> firedAt;
    timers->GameSecond([&] { firedAt.push_back(Eng::Time::fixedTime()); })->SetGap(1)->SetId("beat");
    int oneShot = 0;
    timers->WaitWorldSecond(1.0f, [&] { ++oneShot; })->SetId("once");
    // Lets the repeating timer make its first firing, so that the pause falls inside a running
    // interval.
    host.PhysicsSteps(1);
    ASSERT_EQ(firedAt.size(), 1u);

    timers->Pause("beat");
    timers->Pause("once");
    host.AdvanceGame(3);
    EXPECT_EQ(firedAt.size(), 1u);
    EXPECT_EQ(oneShot, 0);

    // The one-shot's due time passed during the pause: it fires at the next pass.
    timers->Resume("once");
    host.Frame();
    EXPECT_EQ(oneShot, 1);
    // The repeating timer measures its next interval from the resume.
    timers->Resume("beat");
    const float resumedAt = Eng::Time::time();
    host.AdvanceGame(1.1f);
    ASSERT_EQ(firedAt.size(), 2u);
    EXPECT_NEAR(firedAt[1] - resumedAt, 1.0f, 0.05f);

    timers->Pause("nobody"); // unknown ids do nothing
    timers->Resume("nobody");
    timers->Stop("nobody");
    timers->Remove(std::string("nobody"));
    // Only the repeating timer is left; the one-shot has fired and been taken out by a later
    // frame.
    EXPECT_EQ(timers->timerCount(), 1);
}

// A timer paused before its first pass still counts its delay from its start step.
TEST_F(TimerManagerTest, ResumingATimerThatNeverStartedKeepsItsDelay) {
    // The clock is moved well away from zero first. If the start were wrongly taken as 0, a 2 s
    // delay would already be over at 5 s and the timer would fire too early.
    host.AdvanceGame(5);
    int fired = 0;
    timers->WaitGameSecond(2.0f, [&] { ++fired; })->SetId("later");
    timers->Pause("later");
    timers->Resume("later");
    host.AdvanceGame(1.0f);
    EXPECT_EQ(fired, 0);
    // Together with the second above this makes 2.2 s, just past the delay.
    host.AdvanceGame(1.2f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerManagerTest, PauseAllAndResumeAll) {
    int a = 0, b = 0;
    timers->Update([&] { ++a; });
    timers->LateUpdate([&] { ++b; });
    host.Frame(2);
    timers->PauseAll();
    host.Frame(3);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    timers->ResumeAll();
    host.Frame(1);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
}

// An id belongs to the first timer that takes it. A second timer asking for the same id is refused
// with a log line, yet it still runs and still carries the text in its own field, so removal must
// not go by that field alone.
TEST_F(TimerManagerTest, IdsAreUniqueAndFindable) {
    int first = 0, second = 0;
    ITimerData* a = timers->Update([&] { ++first; })->SetId("dup");
    ITimerData* b = timers->Update([&] { ++second; })->SetId("dup");
    EXPECT_TRUE(host.LogContains("The Timer Id dup Has Added!"));
    EXPECT_EQ(timers->FindTimer("dup"), a);
    EXPECT_EQ(timers->FindTimer("dup")->id(), "dup");
    EXPECT_EQ(static_cast<TimerOperation*>(b)->id(), "dup"); // keeps the id in its field

    // Removing the refused duplicate leaves the registered timer reachable by id.
    timers->Remove(b);
    EXPECT_TRUE(timers->Contains("dup"));
    EXPECT_EQ(timers->FindTimer("dup"), a);
    EXPECT_EQ(timers->FindTimer("missing"), nullptr);

    // Renaming logs and moves the registration: the old id no longer reaches the timer.
    a->SetId("renamed");
    EXPECT_TRUE(host.LogContains("设置Id的时候不为空"));
    EXPECT_FALSE(timers->Contains("dup"));
    EXPECT_EQ(timers->FindTimer("renamed"), a);

    timers->Remove(std::string("renamed"));
    EXPECT_FALSE(timers->Contains("renamed"));
    EXPECT_EQ(timers->timerCount(), 0);
    host.Frame(2);
    // Both timers were removed before a frame ran, so neither callback may ever have been called.
    EXPECT_EQ(first + second, 0);

    host.ClearLog();
    timers->Update([] {})->SetId("");
    EXPECT_TRUE(host.LogContains("The Timer Id is empty"));
}

// Stop acts on the id at once but not on the pass under way: the victim still fires this time, and
// both records stay counted until the next pass. Remove, tested next, does hold back a timer that
// is due in the same batch.
TEST_F(TimerManagerTest, StopInsideACallbackOfTheSamePass) {
    int stopper = 0, victim = 0;
    timers
        ->Update([&] {
            ++stopper;
            timers->Stop("victim");
        })
        ->SetLoop(1);
    timers->Update([&] { ++victim; })->SetId("victim");
    host.Frame();
    EXPECT_EQ(victim, 1); // already in this pass's batch
    EXPECT_FALSE(timers->Contains("victim"));
    EXPECT_EQ(timers->timerCount(), 2);
    host.Frame();
    EXPECT_EQ(victim, 1);
    EXPECT_EQ(timers->timerCount(), 0);
}

// A callback that removes a timer due in the same batch, then adds another (which takes the
// removed record from the pool), must neither fire the removed timer nor fire the new one early.
TEST_F(TimerManagerTest, RemovalDuringCallbacks) {
    std::vector<std::string> fired;
    // Captured by reference because the timer to remove is created after its remover; the pointer
    // is set before the first frame runs any callback.
    ITimerData* victim = nullptr;
    timers->WaitUpdate(1, [&] {
        fired.push_back("remover");
        timers->Remove(victim);
        // Added during pass 1, so it first counts on pass 2 and fires on pass 3, which is the
        // second of the two frames run further down.
        timers->WaitUpdate(2, [&] { fired.push_back("added"); });
    });
    victim = timers->WaitUpdate(1, [&] { fired.push_back("victim"); });
    timers
        ->Update([&] {
            fired.push_back("self");
            timers->Remove(std::string("self"));
        })
        ->SetId("self");
    host.Frame();
    EXPECT_EQ(fired, (std::vector<std::string>{"remover", "self"}));
    host.Frame(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"remover", "self", "added"}));
    host.Frame();
    EXPECT_EQ(timers->timerCount(), 0);
}

// The state a callback sets on its own timer must outlive the firing: if the manager put the timer
// back to running afterwards, the pause would be lost and five frames would give five ticks.
TEST_F(TimerManagerTest, StateSetByAFiringCallbackSticks) {
    int ticks = 0;
    timers
        ->Update([&] {
            if (++ticks == 2) timers->Pause("self");
        })
        ->SetId("self");
    host.Frame(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(timers->FindTimer("self")->state(), TimerState::Pause);
    timers->Resume("self");
    host.Frame(1);
    EXPECT_EQ(ticks, 3);
}

// Unlike Stop on one timer, StopAll also keeps the rest of the current batch from firing, and the
// late timers of the same frame too. The manager must still accept new timers afterwards.
TEST_F(TimerManagerTest, StopAllInsideACallbackEndsTheBatch) {
    int later = 0;
    timers->Update([&] { timers->StopAll(); });
    timers->Update([&] { ++later; });
    timers->LateUpdate([&] { ++later; });
    host.Frame(3);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(timers->timerCount(), 0);
    int fresh = 0;
    timers->Update([&] { ++fresh; });
    host.Frame(2);
    EXPECT_EQ(fresh, 2);
}

// A timer added during a pass does not join that pass, so a callback that keeps adding timers
// cannot make one pass run forever.
TEST_F(TimerManagerTest, AddedInACallbackIsFirstSeenInTheNextPass) {
    std::vector<int> frames;
    timers->WaitUpdate(1, [&] { timers->Update([&] { frames.push_back(static_cast<int>(Eng::Time::frameCount())); }); });
    host.Frame();
    const int first = static_cast<int>(Eng::Time::frameCount());
    EXPECT_TRUE(frames.empty());
    host.Frame(2);
    EXPECT_EQ(frames, (std::vector<int>{first + 1, first + 2}));
}

// A throw is logged and still uses up one firing, so a loop of 3 throws three times and then ends.
// Callbacks chained after the throwing one are skipped for that firing, here all three times.
TEST_F(TimerManagerTest, AThrowingCallbackKeepsItsScheduleAndSkipsTheRestOfThatFiring) {
    int second = 0, throws = 0;
    timers
        ->Update([&] {
            ++throws;
            throw TvGameException("ZK_boom");
        })
        ->SetLoop(3)
        ->SetId("t");
    timers->FindTimer("t")->OnComplete([&](int) { ++second; }, 1);
    int other = 0;
    timers
        ->Update([&] {
            ++other;
            // A plain standard exception must be caught just like the game's own type above.
            throw std::runtime_error("plain");
        })
        ->SetLoop(2);
    host.Frame(5);
    EXPECT_EQ(throws, 3);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(other, 2);
    EXPECT_EQ(host.CountLines("ZK_boom"), 3);
    EXPECT_EQ(host.CountLines("plain"), 2);
    EXPECT_EQ(timers->timerCount(), 0);
}

TEST_F(TimerManagerTest, ARegistryResetForgetsTheTimers) {
    int fired = 0;
    timers->Update([&] { ++fired; })->SetId("old");
    host.Frame();
    // Init resets the registry, so the manager is asked for again afterwards instead of going on
    // with the fixture's pointer.
    TovlinApp::Init();
    host.Frame(3);
    EXPECT_EQ(fired, 1);
    TimerManager* fresh = TovlinApp::Timer();
    EXPECT_FALSE(fresh->Contains("old"));
    fresh->Update([&] { ++fired; });
    host.Frame();
    EXPECT_EQ(fired, 2);
}

// A timer that has finished is not brought back by a pause: it still leaves at the next pass of
// its type and its id can be given to a new timer.
TEST(TimerManager, PausingAFinishedTimerDoesNotKeepItAlive) {
    struct Case {
        const char* name;
        std::function<void(TimerManager*)> add; // adds a one-shot with id "done" and runs it
        std::function<void(TimerManager*)> pause;
    };
    const std::vector<Case> cases = {
        {"paused by id after its last firing", [](TimerManager* t) { t->WaitUpdate(1, [] {})->SetId("done"); },
         [](TimerManager* t) { t->Pause("done"); }},
        {"paused by all after its last firing", [](TimerManager* t) { t->WaitUpdate(1, [] {})->SetId("done"); },
         [](TimerManager* t) { t->PauseAll(); }},
        {"paused by its own last callback", [](TimerManager* t) { t->WaitUpdate(1, [t] { t->Pause("done"); })->SetId("done"); },
         [](TimerManager*) {}},
        {"stopped, then paused by all in the same callback",
         [](TimerManager* t) {
             t->Update([t] {
                  // The pause comes second and must not overwrite the stop, otherwise the timer
                  // would stay on as merely paused.
                  t->Stop("done");
                  t->PauseAll();
              })->SetId("done");
         },
         [](TimerManager*) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost local;
        TimerManager* t = TovlinApp::Timer();
        c.add(t);
        // Runs the timer's last firing; the next frame is the pass that has to take it out,
        // whatever the pause did in between.
        local.Frame();
        c.pause(t);
        local.Frame();
        EXPECT_EQ(t->timerCount(), 0);
        EXPECT_FALSE(t->Contains("done"));
        // Clears the log so that only the new registration is checked for the duplicate message.
        local.ClearLog();
        t->Update([] {})->SetId("done");
        EXPECT_FALSE(local.LogContains("Has Added!"));
        EXPECT_TRUE(t->Contains("done"));
    }
}

// Hours into a session the clock reads thousands of seconds, where a float no longer holds a
// frame's worth of precision: a game-second timer still fires on the step it fires on at the start.
TEST_F(TimerManagerTest, GameSecondTimersKeepTheirStepHoursIntoASession) {
    std::vector<float> delays;
    // Delays from 0.05 s to 3 s. Each second one is a whole number of 0.02 s steps (0.1 s is 5),
    // where a small rounding error is enough to move the firing by a step.
    for (int i = 1; i <= 60; ++i) delays.push_back(0.05f * static_cast<float>(i));
    // Counts the physics steps from adding a one-shot to its firing. The longest delay takes about
    // 150 steps, far below the limit.
    auto stepsToFire = [&](float pDelay) {
        int fired = 0;
        timers->WaitGameSecond(pDelay, [&] { ++fired; });
        int steps = 0;
        while (fired == 0 && steps < 1000) {
            host.PhysicsSteps(1);
            ++steps;
        }
        return steps;
    };
    std::vector<int> early, late;
    for (float delay : delays) early.push_back(stepsToFire(delay));
    // Three hours of game time in a few hundred frames.
    Eng::Time::SetTimeScale(600);
    host.AdvanceGame(3 * 3600);
    // Normal speed must be back before measuring, or the late counts could not be compared with
    // the early ones.
    Eng::Time::SetTimeScale(1);
    host.PhysicsSteps(1);
    ASSERT_GT(Eng::Time::timeAsDouble(), 3 * 3600);
    for (float delay : delays) late.push_back(stepsToFire(delay));
    EXPECT_EQ(late, early);
}
