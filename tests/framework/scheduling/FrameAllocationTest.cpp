#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "framework/app/ModuleHub.h"
#include "framework/app/TovlinApp.h"
#include "framework/scheduling/MonoManager.h"
#include "framework/scheduling/YieldTool.h"
#include "support/AllocationCounter.h"
#include "support/TestHost.h"

using namespace Lorq;
using LorqTest::AllocationCounter;
using LorqTest::TestHost;

namespace {
struct Tick {
    long count = 0;
    void OnUpdate() { ++count; }
    void OnPause(bool) {}
};

class Spinner : public Eng::Component {
public:
    long frames = 0;
    void Update() override { ++frames; }
};

Eng::Routine EveryFrame(long& pTicks) {
    for (;;) {
        ++pTicks;
        co_await *YieldTool::EndOfFrame();
        co_await *YieldTool::GetWaitForSeconds(0.05f);
        co_await Eng::WaitForNextFrame{};
    }
}
} // namespace

// The frame driver's per-frame path allocates nothing once warm: subscribed callbacks, empty
// queues, routines on shared waits and component hooks.
TEST(FrameAllocation, SteadyFramesAllocateNothing) {
    TestHost host;
    TovlinApp::Init();
    MonoManager* mono = TovlinApp::Mono();
    std::vector<Tick> ticks(100);
    for (auto& t : ticks) {
        mono->update().Add(&t, &Tick::OnUpdate);
        mono->lateUpdate().Add(&t, &Tick::OnUpdate);
        mono->fixedUpdate().Add(&t, &Tick::OnUpdate);
    }
    auto spinner = Eng::GameObject::Create("spinner")->AddComponent<Spinner>();
    long routineTicks = 0;
    mono->StartCoroutine(EveryFrame(routineTicks), "spin");
    mono->RunInQuarnThread([] {}, 0);
    mono->RunInQuarnThread([] {}, 0.5f);
    host.Frame(120);

    AllocationCounter::Start();
    host.Frame(600);
    const auto allocations = AllocationCounter::Stop();

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(ticks[0].count, 2 * 720 + 600); // update and late every frame, 50 physics steps a second
    EXPECT_EQ(spinner->frames, 720);
    EXPECT_GT(routineTicks, 100);
}

// Every module that exists, created and idle, adds nothing per frame either.
TEST(FrameAllocation, IdleModulesAllocateNothing) {
    TestHost host;
    TovlinApp::Init();
    ModuleHub::Thread();
    ModuleHub::Timer();
    ModuleHub::Event();
    ModuleHub::Task();
    ModuleHub::Asset();
    ModuleHub::Saver();
    ModuleHub::Thing();
    ModuleHub::Scene();
    ModuleHub::Sound();
    host.Frame(400); // past the save manager's periodic check

    AllocationCounter::Start();
    host.Frame(600);
    const auto allocations = AllocationCounter::Stop();
    EXPECT_EQ(allocations, 0);
}
