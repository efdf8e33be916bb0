/*
 * Checks how the engine's frame loop drives components and coroutines: the order of hooks within a
 * frame, fixed steps against scaled time, deferred destruction, exceptions, input, pausing and the
 * saving of preferences. Each test builds its own EngineHost before it creates objects, advances
 * it by frames or spans of time, and then looks at what small probe components recorded. Recorder,
 * the loop callbacks and the Waits routine append to one shared trace, so a single vector
 * comparison proves their relative order. Expected counts rest on frames of 1/60 s and physics
 * steps of 0.02 s.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/EngineHost.h"
#include "support/TestFiles.h"

using namespace Eng;
using LorqTest::EngineHost;
using LorqTest::EngineHostOptions;

namespace {

// Outlives a test, so a test that compares it clears it first; entries left by an earlier one
// would break the exact match.
std::vector<std::string> gTrace;

class Recorder : public Component {
public:
    void Awake() override { gTrace.push_back("awake"); }
    void OnEnable() override { gTrace.push_back("enable"); }
    void Start() override { gTrace.push_back("start"); }
    void FixedUpdate() override { gTrace.push_back("fixed"); }
    void Update() override { gTrace.push_back("update"); }
    void LateUpdate() override { gTrace.push_back("late"); }
    void OnDisable() override { gTrace.push_back("disable"); }
    void OnDestroy() override { gTrace.push_back("destroy"); }
};

class Thrower : public Component {
public:
    // Gives the type part of the log line that the test counts, which reads type, object name,
    // hook and message.
    const char* TypeName() const override { return "Thrower"; }
    void Update() override { throw std::runtime_error("boom"); }
};

class Counter : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Marks where each kind of wait resumes. The coroutine holds pOut by reference across its
// suspensions, so the vector must outlive the routine; the global trace does.
Routine Waits(std::vector<std::string>& pOut) {
    pOut.push_back("routine:begin");
    co_await WaitForFixedUpdate{};
    pOut.push_back("routine:fixed");
    co_await WaitForNextFrame{};
    pOut.push_back("routine:frame");
    co_await WaitForEndOfFrame{};
    pOut.push_back("routine:end");
}

} // namespace

TEST(PlayerLoop, OneFrameRunsInTheDocumentedOrder) {
    EngineHost host;
    gTrace.clear();
    auto go = GameObject::Create("probe");
    auto rec = go->AddComponent<Recorder>();
    // These markers go into the same trace as the component hooks, which fixes where each loop
    // phase falls between them.
    PlayerLoop::AddLoopCallback(LoopPhase::Input, [] { gTrace.push_back("input"); });
    PlayerLoop::AddLoopCallback(LoopPhase::PhysicsStep, [] { gTrace.push_back("physics"); });
    PlayerLoop::AddLoopCallback(LoopPhase::Tween, [] { gTrace.push_back("tween"); });
    PlayerLoop::AddLoopCallback(LoopPhase::Render, [] { gTrace.push_back("render"); });
    host.Frame(); // 1/60 s: no physics step is owed yet
    host.Frame(); // 2/60 s: one step (0.02 s) is owed
    // Starting runs the body up to its first wait at once, so routine:begin lands between two
    // frames. The next frame then resumes it three times: after the physics step, after Update and
    // after rendering.
    rec->StartCoroutine(Waits(gTrace));
    host.Frame();
    host.Frame();

    // Start appears in the first frame alone. The later frames end at 0.033, 0.05 and 0.067 s,
    // each passing one more multiple of 0.02 s, so each has exactly one fixed step.
    const std::vector<std::string> expected = {
        "awake",   "enable",        "input",  "start",         "update", "late",   "tween",         "render",      "input",
        "fixed",   "physics",       "update", "late",          "tween",  "render", "routine:begin", "input",       "fixed",
        "physics", "routine:fixed", "update", "routine:frame", "late",   "tween",  "render",        "routine:end", "input",
        "fixed",   "physics",       "update", "late",          "tween",  "render"};
    EXPECT_EQ(gTrace, expected);
}

TEST(PlayerLoop, PhysicsStepsFollowTheScaledClock) {
    EngineHost host;
    host.Frame(60);
    EXPECT_EQ(host.physicsStepCount(), 50); // one second of 0.02 s steps
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4);

    // At scale 0 the 30 frames owe no steps and leave the scaled clock at 1 s, yet add 0.5 s to
    // the unscaled one.
    Time::SetTimeScale(0);
    host.Frame(30);
    EXPECT_EQ(host.physicsStepCount(), 50);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 1.5f, 1e-4);

    // 30 frames are 0.5 s of real time, doubled to 1 s of game time, which owes 50 more steps.
    // Frames count whatever the scale: 60 + 30 + 30 = 120.
    Time::SetTimeScale(2);
    host.Frame(30);
    EXPECT_EQ(host.physicsStepCount(), 100);
    EXPECT_EQ(Time::frameCount(), 120);
}

TEST(PlayerLoop, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    EngineHost host;
    auto go = GameObject::Create("faulty");
    go->AddComponent<Thrower>();
    // Lives on another object, created after the faulty one, so its count shows that the throw did
    // not cut the frame short.
    auto counter = GameObject::Create("after")->AddComponent<Counter>();
    host.Frame(3);
    EXPECT_EQ(counter->updates, 3);
    // Three lines for three frames: a component that throws is not switched off but called again
    // in the next frame.
    EXPECT_EQ(host.CountLines("Exception in Thrower (faulty).Update: boom"), 3);
}

TEST(PlayerLoop, DestroyWaitsForTheEndOfTheFrameAndHandlesReadEmpty) {
    EngineHost host;
    gTrace.clear();
    auto go = GameObject::Create("doomed");
    go->AddComponent<Recorder>();
    auto child = GameObject::Create("child", go->transform());
    Handle<GameObject> handle(go);
    Handle<GameObject> childHandle(child);
    host.Frame();
    // Drops awake, enable and the first frame's entries, so the trace covers just the frame in
    // which the destruction takes effect.
    gTrace.clear();

    Destroy(go.get());
    EXPECT_TRUE(handle);
    // Lets go of the test's own pointers, so that they cannot be what keeps the objects alive when
    // the handles are read.
    go.reset();
    child.reset();
    host.Frame();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childHandle);
    // The doomed object still gets its hooks for the frame, and disable and destroy follow late.
    // The child went with its parent, though Destroy was not called on it.
    EXPECT_EQ(gTrace, (std::vector<std::string>{"fixed", "update", "late", "disable", "destroy"}));
}

TEST(PlayerLoop, DeactivationStopsUpdatesAndRoutinesOfTheHost) {
    EngineHost host;
    auto go = GameObject::Create("host");
    auto counter = go->AddComponent<Counter>();
    int ticks = 0;
    // The counter is a parameter and not a capture: a coroutine keeps its parameters in its own
    // frame, while captures stay in the lambda object. The int referred to must still outlive the
    // routine.
    auto tick = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await WaitForNextFrame{};
        }
    };
    RoutineHandle routine = counter->StartCoroutine(tick(ticks));
    host.Frame(2);
    // One tick comes from StartCoroutine itself, which runs up to the first wait, and one from
    // each of the two frames.
    EXPECT_EQ(ticks, 3);
    go->SetActive(false);
    host.Frame(2);
    EXPECT_EQ(counter->updates, 2);
    // Deactivating the host object ends the routine for good rather than suspending it.
    EXPECT_FALSE(routine.isRunning());
    EXPECT_EQ(ticks, 3);
}

TEST(PlayerLoop, ScaledWaitsStandStillWhileTimeIsFrozen) {
    EngineHost host;
    auto counter = GameObject::Create("host")->AddComponent<Counter>();
    bool done = false, realDone = false;
    auto wait = [](bool& flag) -> Routine {
        co_await WaitForSeconds{0.5f};
        flag = true;
    };
    auto waitReal = [](bool& flag) -> Routine {
        co_await WaitForSecondsRealtime{0.5f};
        flag = true;
    };
    counter->StartCoroutine(wait(done));
    counter->StartCoroutine(waitReal(realDone));
    Time::SetTimeScale(0);
    host.AdvanceReal(1.0);
    EXPECT_FALSE(done);
    EXPECT_TRUE(realDone);
    Time::SetTimeScale(1);
    // The frozen second must not count: 0.45 s of game time is still short of 0.5, and another
    // 0.06 brings it to 0.51.
    host.AdvanceGame(0.45f);
    EXPECT_FALSE(done);
    host.AdvanceGame(0.06f);
    EXPECT_TRUE(done);
}

TEST(PlayerLoop, ARoutineThatThrowsEndsAndIsLogged) {
    EngineHost host;
    auto counter = GameObject::Create("host")->AddComponent<Counter>();
    // The wait comes first so that the exception is raised inside a frame and not in
    // StartCoroutine, which runs a body up to its first wait.
    auto bad = []() -> Routine {
        co_await WaitForNextFrame{};
        throw std::runtime_error("routine broke");
    };
    RoutineHandle h = counter->StartCoroutine(bad());
    host.Frame(2);
    EXPECT_FALSE(h.isRunning());
    EXPECT_TRUE(host.LogContains("routine broke"));
    EXPECT_EQ(PlayerLoop::runningRoutineCount(), 0);
}

TEST(PlayerLoop, InjectedInputIsSeenForOneFrame) {
    EngineHost host;
    Input::InjectPointerDown({10, 20});
    // An injected event stays out of the queries until the next frame takes it in.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    host.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
    // Down is an edge and lasts one frame, while the held state stays true until an up is
    // injected.
    host.Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::InjectPointerUp({11, 21});
    Input::InjectKeyDown(KeyCode::Escape);
    host.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST(PlayerLoop, PauseAndQuitReachComponents) {
    EngineHost host;
    struct Lifecycle : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto c = GameObject::Create("app")->AddComponent<Lifecycle>();
    PlayerLoop::SetPaused(true);
    // Asking again for the same reason changes nothing, so the component hears no second pause.
    PlayerLoop::SetPaused(true);
    PlayerLoop::SetPaused(false);
    // Two reasons (focus lost, an ad over the game): one pause, resumed when both have gone.
    PlayerLoop::SetPaused(true, PauseReason::Covered);
    // This reason comes and goes while Covered still holds, so neither call sends the component an
    // event.
    PlayerLoop::SetPaused(true);
    PlayerLoop::SetPaused(false);
    EXPECT_TRUE(PlayerLoop::isPaused());
    EXPECT_TRUE(PlayerLoop::isPausedFor(PauseReason::Covered));
    EXPECT_FALSE(PlayerLoop::isPausedFor(PauseReason::Focus));
    PlayerLoop::SetPaused(false, PauseReason::Covered);
    EXPECT_FALSE(PlayerLoop::isPaused());
    PlayerLoop::Quit();
    // The quit was requested beforehand, so Run returns 1 although it was given 10, and the
    // component hears quit once.
    EXPECT_EQ(Application::Run(10), 1);
    EXPECT_EQ(c->seen, (std::vector<std::string>{"pause", "resume", "pause", "resume", "quit"}));
}

TEST(PlayerLoop, PreferencesReachDiskOnPauseQuitAndInTheBackground) {
    EngineHost host;
    const auto file = host.persistentDir() / "prefs.json";
    // Reads the file afresh on each call, so a later check sees later writes.
    auto fileHas = [&](const std::string& key) { return LorqTest::ReadFile(file).find(key) != std::string::npos; };
    PlayerPrefs::SetInt("on_pause", 1);
    PlayerLoop::SetPaused(true);
    EXPECT_TRUE(fileHas("on_pause")); // written before SetPaused returns

    PlayerPrefs::SetInt("on_quit", 1);
    PlayerLoop::Quit();
    // Unlike the pause, a quit is allowed one frame before the value must be on disk.
    host.Frame();
    EXPECT_TRUE(fileHas("on_quit"));

    PlayerPrefs::SetInt("in_background", 1);
    host.Frame();
    // No frames run in this loop, so the write has to finish without them. It waits at most about
    // one second (200 times 5 ms), until the store is no longer dirty and the key is in the file.
    for (int i = 0; i < 200 && (PlayerPrefs::isDirty() || !fileHas("in_background")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(fileHas("in_background"));
}
