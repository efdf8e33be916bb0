/*
 * Checks the module registry, which creates a module on first access, keeps one per exact type and
 * disposes them all on a reset. Small test modules write their init and dispose events to a shared
 * log, which the tests compare with the expected order. Several cases reset the registry at
 * awkward moments: while a module is being disposed, or from inside a frame callback. The frame
 * driver is the exception, as a reset empties its callbacks but keeps the object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/ModuleHub.h"
#include "framework/base/ModuleEntry.h"
#include "framework/base/TvGameException.h"
#include "framework/scheduling/MonoManager.h"
#include "framework/scheduling/TimerManager.h"
#include "support/TestHost.h"

using namespace Lorq;
using LorqTest::TestHost;

namespace {

// Shared by the test modules; a test clears it after its set-up so that only the events of the
// step under test remain.
std::vector<std::string> gEvents;

// Each priority value makes a separate type, and the registry tells modules apart by type, so
// several can be registered side by side.
template <int Priority>
class PriorityModule : public TvGameModule {
public:
    int priority() const override { return Priority; }
    void OnEvent(ModuleState pState) override {
        gEvents.push_back(std::to_string(Priority) + (pState == ModuleState::Init ? ":init" : ":dispose"));
    }
};

class LateModule : public TvGameModule {
public:
    void OnEvent(ModuleState pState) override { gEvents.push_back(pState == ModuleState::Init ? "late:init" : "late:dispose"); }
};

// Touches a module that does not exist yet while it is being disposed.
class ToucherModule : public TvGameModule {
public:
    void OnEvent(ModuleState pState) override {
        if (pState == ModuleState::Dispose) ModuleEntry::GetModule<LateModule>();
    }
};

// Empty on purpose: only the inheritance matters, to show that looking up one type does not return
// the other.
class BaseModule : public TvGameModule {};
class DerivedModule : public BaseModule {};

} // namespace

TEST(ModuleEntry, AccessCreatesOnceAndResetCreatesAFreshInstance) {
    TestHost host;
    gEvents.clear();
    auto* first = ModuleEntry::GetModule<PriorityModule<0>>();
    EXPECT_EQ(ModuleEntry::GetModule<PriorityModule<0>>(), first);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"0:init"}));

    ModuleEntry::OnEvent(ModuleState::Dispose);
    EXPECT_EQ(ModuleEntry::sAllModules.Count(), 0);
    gEvents.clear();
    auto* second = ModuleEntry::GetModule<PriorityModule<0>>();
    // The new init event proves a new instance. Comparing the two pointers would not, since a
    // freed address can be used again.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"0:init"}));
    EXPECT_EQ(ModuleEntry::FindModule<PriorityModule<0>>(), second);
}

TEST(ModuleEntry, DisposeRunsInAscendingPriority) {
    TestHost host;
    // Created in the order 4, 1, 0, 2, so neither creation order nor its reverse would give the
    // expected 0, 1, 2, 4.
    ModuleEntry::GetModule<PriorityModule<4>>();
    ModuleEntry::GetModule<PriorityModule<1>>();
    ModuleEntry::GetModule<PriorityModule<0>>();
    ModuleEntry::GetModule<PriorityModule<2>>();
    gEvents.clear();
    ModuleEntry::OnEvent(ModuleState::Dispose);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"0:dispose", "1:dispose", "2:dispose", "4:dispose"}));
}

TEST(ModuleEntry, AModuleCreatedDuringDisposeIsInitialisedDisposedAndForgotten) {
    TestHost host;
    ModuleEntry::GetModule<ToucherModule>();
    gEvents.clear();
    // ToucherModule asks for LateModule while the registry is being emptied. The newcomer must go
    // through init and dispose in this same pass, or it would outlive the reset.
    ModuleEntry::OnEvent(ModuleState::Dispose);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"late:init", "late:dispose"}));
    EXPECT_EQ(ModuleEntry::FindModule<LateModule>(), nullptr);
}

TEST(ModuleEntry, TypesMatchExactly) {
    TestHost host;
    auto* base = ModuleEntry::GetModule<BaseModule>();
    EXPECT_EQ(ModuleEntry::FindModule<DerivedModule>(), nullptr);
    auto* derived = ModuleEntry::GetModule<DerivedModule>();
    // Both are cast to the common base so that the comparison is between objects of the registry's
    // own type.
    EXPECT_NE(static_cast<TvGameModule*>(derived), static_cast<TvGameModule*>(base));
    EXPECT_EQ(ModuleEntry::sAllModules.Count(), 2);
}

TEST(ModuleEntry, AModuleThatCannotBeBuiltRaisesTheFrameworkException) {
    TestHost host;
    try {
        // Calls the creation step directly with a factory that returns null. The message carries
        // the readable type name, and nothing may be left registered.
        ModuleEntry::CreateModule(typeid(BaseModule), [] { return std::unique_ptr<TvGameModule>(); });
        FAIL() << "no exception";
    } catch (const TvGameException& e) {
        EXPECT_STREQ(e.what(), "ZK_Can Not Create Module '(anonymous namespace)::BaseModule'.");
    }
    EXPECT_EQ(ModuleEntry::sAllModules.Count(), 0);
}

TEST(ModuleEntry, ResetOnAnEmptyRegistryClearsTheFrameDriverButKeepsIt) {
    TestHost host;
    MonoManager* mono = ModuleHub::Mono();
    int calls = 0;
    // One callback sits on the update list and one is queued with a delay of 0. Both must be
    // dropped by the reset, so two more frames leave the count at 0.
    mono->update().Add([&] { ++calls; });
    mono->RunInQuarnThread([&] { ++calls; }, 0);
    ModuleEntry::OnEvent(ModuleState::Dispose);
    host.Frame(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ModuleHub::Mono(), mono);
    EXPECT_NE(mono->mono(), nullptr);
}

// The registry sits below the facade: the facade's cached accessors are forgotten through the
// hook it hands in, so a reset by the registry alone never leaves the hub on a disposed module.
TEST(ModuleEntry, AResetByTheRegistryMakesTheHubHandOutFreshModules) {
    TestHost host;
    // This first access fills the hub's cached accessor, which the reset then has to forget.
    ModuleHub::Timer();
    ModuleEntry::OnEvent(ModuleState::Dispose);
    // A stale accessor would hand back the retired module, which the registry no longer holds.
    TimerManager* after = ModuleHub::Timer();
    EXPECT_EQ(ModuleEntry::FindModule<TimerManager>(), after);
    EXPECT_EQ(ModuleEntry::sAllModules.Count(), 1);
}

namespace {
// Resets the registry from inside its own frame callback, then keeps using itself.
class SelfResettingModule : public TvGameModule {
public:
    // Static, like sAfterReset below, because both are read after the instance itself has been
    // deleted.
    static inline int sDestroyed = 0;
    int ticks = 0;
    ~SelfResettingModule() override { ++sDestroyed; }
    void OnEvent(ModuleState pState) override {
        // The reset inside Tick also clears the frame driver's callbacks, so this subscription
        // fires just once and sAfterReset ends at 1.
        if (pState == ModuleState::Init) ModuleHub::Mono()->update().Add(this, &SelfResettingModule::Tick);
    }
    void Tick() {
        ModuleEntry::OnEvent(ModuleState::Dispose);
        ++ticks; // still a live object: retired modules outlive the callback that reset them
        sAfterReset = ticks;
    }
    static inline int sAfterReset = 0;
};
} // namespace

TEST(ModuleEntry, AModuleOutlivesAResetFromItsOwnCallback) {
    TestHost host;
    SelfResettingModule::sDestroyed = 0;
    ModuleEntry::GetModule<SelfResettingModule>();
    // A single frame covers the whole path: Tick resets the registry, finishes on the retired
    // object, and the object is released before the frame ends.
    host.Frame();
    EXPECT_EQ(SelfResettingModule::sAfterReset, 1);
    EXPECT_EQ(SelfResettingModule::sDestroyed, 1); // released at the end of that frame's late pass
    EXPECT_EQ(ModuleEntry::FindModule<SelfResettingModule>(), nullptr);
}
