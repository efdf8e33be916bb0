#include <gtest/gtest.h>

#include "engine/loop/Time.h"
#include "framework/base/TvGameException.h"
#include "framework/ui/WindowFactoryHelper.h"
#include "framework/ui/WindowOrderHelper.h"
#include "tests/framework/ui/WindowFixture.h"

using namespace Lorq;
using LorqTest::HookCount;
using LorqTest::HookLog;

namespace {

using UIManagerTest = LorqTest::WindowFixture;

TEST_F(UIManagerTest, FirstOpenLoadsInitialisesAndShowsOnce) {
    ui->Open<LorqTest::PlainWindow>(7);
    ui->Open<LorqTest::PlainWindow>(8); // same frame: one show
    auto* w = ui->Find<LorqTest::PlainWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->name, "PlainWindow");
    EXPECT_EQ(w->state, ULifeState::ShowStart);
    EXPECT_EQ(ui->cmdCount(), 1);
    ASSERT_TRUE(Await([w] { return w->state == ULifeState::Showed; }));
    EXPECT_EQ(HookLog(),
              (std::vector<std::string>{"PlainWindow.OpenRequest", "PlainWindow.OpenRequest", "PlainWindow.Init", "PlainWindow.WillShow",
                                        "PlainWindow.Shown"}));
    EXPECT_EQ(w->GetOpenTag(), 8);
    ASSERT_TRUE(w->HasGameObject());
    EXPECT_TRUE(w->gameObject()->activeSelf());
    EXPECT_EQ(w->gameObject()->name, "Plain");
    EXPECT_EQ(w->transform()->localPosition().x, 0);
    EXPECT_EQ(w->ToString(), "[testwin-Plain-State:Showed-cmd:Show]");
}

TEST_F(UIManagerTest, OpenOnAShownWindowQueuesNothingAndDeliversShownAgain) {
    auto* w = OpenShown<LorqTest::PlainWindow>();
    int late = 0;
    // Subscribing to a window that is already shown does not fire by itself. The next Open
    // delivers the event inside the call, with no frame in between, and that delivery uses the
    // subscription up.
    w->OnShown([&late] { ++late; });
    HookLog().clear();
    ui->Open<LorqTest::PlainWindow>();
    EXPECT_EQ(ui->cmdCount(), 0);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(HookCount("PlainWindow.Shown"), 1);
    ui->Open<LorqTest::PlainWindow>();
    EXPECT_EQ(late, 1) << "a subscription fires once";
}

TEST_F(UIManagerTest, RefusedOpenCachesTheControllerAndQueuesNothing) {
    auto* w = ui->Get<LorqTest::PlainWindow>();
    w->allowOpen = false;
    // A refused Open still returns the cached controller, so a non-null result does not mean the
    // window will show. State None and tag -1 are the values from before the request.
    EXPECT_EQ(ui->Open<LorqTest::PlainWindow>(), w);
    EXPECT_EQ(ui->cmdCount(), 0);
    EXPECT_EQ(w->state, ULifeState::None);
    EXPECT_EQ(w->GetOpenTag(), -1);
}

// The re-entrancy rules: the newest request replaces the older one until it runs, and a
// completion acts only while its request is still current.
TEST_F(UIManagerTest, OpenThenCloseInOneFrameOnANewWindowLoadsNothing) {
    ui->Open<LorqTest::PlainWindow>();
    // Close returns null here although the controller is still cached and found below; the return
    // value cannot be used to tell whether the window exists.
    EXPECT_EQ(ui->Close<LorqTest::PlainWindow>(), nullptr);
    host.Frame(3);
    auto* w = ui->Find<LorqTest::PlainWindow>();
    ASSERT_NE(w, nullptr) << "a close of a never-shown window is dropped; the controller stays";
    // The dropped close leaves the state at CloseStart for good, not Closed. The later OpenShown
    // shows that this leftover state does not block a new open, and that Init runs then for the
    // first time.
    EXPECT_EQ(w->state, ULifeState::CloseStart);
    EXPECT_FALSE(w->HasGameObject());
    EXPECT_FALSE(WindowLoadHelper::IsLoading("testwin"));
    EXPECT_EQ(HookCount("PlainWindow.Init"), 0);
    OpenShown<LorqTest::PlainWindow>();
    EXPECT_EQ(HookCount("PlainWindow.Init"), 1);
}

// The open replaces the pending close before any frame runs it. The same object and controller
// survive, and the log holds no hide or dispose hook, but WillShow runs again and the show
// transition is replayed, so the state is ShowAnim until game time advances.
TEST_F(UIManagerTest, CloseThenOpenInOneFrameShowsAgainWithoutDestroying) {
    auto* w = OpenShown<LorqTest::EaseWindow>();
    Eng::GameObject* go = w->gameObject();
    HookLog().clear();
    ui->Close<LorqTest::EaseWindow>();
    ui->Open<LorqTest::EaseWindow>();
    host.Frame();
    EXPECT_EQ(w->state, ULifeState::ShowAnim);
    EXPECT_EQ(w->gameObject(), go);
    EXPECT_EQ(ui->Find<LorqTest::EaseWindow>(), w);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"EaseWindow.OpenRequest", "EaseWindow.WillShow"}));
    host.AdvanceGame(0.5f);
    EXPECT_EQ(w->state, ULifeState::Showed);
}

TEST_F(UIManagerTest, OpenDuringAHideKillsTheHideAndItsCompletionDoesNothing) {
    auto* w = OpenShown<LorqTest::EaseWindow>();
    ui->Hide<LorqTest::EaseWindow>();
    host.Frame();
    ASSERT_EQ(w->state, ULifeState::HideAnim);
    // The layer stops counting the window as shown while its hide transition is still playing, and
    // Open counts it again at once, before a frame runs. Code that asks the layer therefore sees
    // the requested state, not the one on screen.
    EXPECT_FALSE(WindowOrderHelper::IsViewShowInLayer(UViewLayer::Top));
    HookLog().clear();
    ui->Open<LorqTest::EaseWindow>();
    EXPECT_TRUE(WindowOrderHelper::IsViewShowInLayer(UViewLayer::Top));
    // One second is far longer than the transitions take, so a completion left over from the
    // killed hide would have fired by now and logged Hided.
    host.AdvanceGame(1.0f);
    EXPECT_EQ(w->state, ULifeState::Showed);
    EXPECT_EQ(HookCount("EaseWindow.Hided"), 0);
    EXPECT_TRUE(w->gameObject()->activeSelf());
}

// The hide arrives while the show transition plays, so the show must not complete: Shown stays at
// zero for good, and code waiting for it gets Hided instead.
TEST_F(UIManagerTest, HideDuringTheShowTransitionSkipsShown) {
    ui->Open<LorqTest::EaseWindow>();
    auto* w = ui->Find<LorqTest::EaseWindow>();
    ASSERT_TRUE(Await([w] { return w->state == ULifeState::ShowAnim; }));
    ui->Hide<LorqTest::EaseWindow>();
    host.AdvanceGame(1.0f);
    EXPECT_EQ(w->state, ULifeState::Hided);
    EXPECT_EQ(HookCount("EaseWindow.Shown"), 0);
    EXPECT_EQ(HookCount("EaseWindow.Hided"), 1);
    EXPECT_FALSE(w->gameObject()->activeSelf());
    // A hidden window is both deactivated and moved to x -5000; the first test expects x to be 0
    // once a window is shown.
    EXPECT_EQ(w->transform()->localPosition().x, -5000);
}

TEST_F(UIManagerTest, CommandsReachOnlyInitialisedWindows) {
    ui->SendCommand<LorqTest::PlainWindow>(1); // no window
    ui->Open<LorqTest::PlainWindow>();
    auto* w = ui->Find<LorqTest::PlainWindow>();
    ui->SendCommand<LorqTest::PlainWindow>(2); // not shown once yet: lost
    ASSERT_TRUE(Await([w] { return w->isInit; }));
    ui->SendCommand<LorqTest::PlainWindow>(3);
    ui->SendCommand(nullptr, 4);
    EXPECT_EQ(w->commands, std::vector<int>{3});
}

TEST_F(UIManagerTest, CompletedCloseForgetsTheControllerAndReleasesTheModule) {
    auto* w = OpenShown<LorqTest::PlainWindow>();
    // The timer is set for 100 seconds, so its absence after a single frame can only come from the
    // close, not from its running out.
    w->AddWaitGameSecondTimer("plain.tick", 100.0f, [] {});
    ASSERT_TRUE(ModuleHub::Timer()->Contains("plain.tick"));
    ui->Close<LorqTest::PlainWindow>();
    host.Frame();
    EXPECT_EQ(w->state, ULifeState::Closed) << "still readable until the next request batch";
    EXPECT_EQ(ui->Find<LorqTest::PlainWindow>(), nullptr);
    EXPECT_FALSE(ModuleHub::Timer()->Contains("plain.tick"));
    EXPECT_FALSE(WindowLoadHelper::IsLoaded("testwin"));
    EXPECT_EQ(HookLog().back(), "PlainWindow.Dispose");
    HookLog().clear();
    // This open starts a new request batch, after which the old controller may be gone. Do not
    // read w from here on; use the pointer OpenShown returns.
    auto* again = OpenShown<LorqTest::PlainWindow>();
    EXPECT_EQ(HookCount("PlainWindow.Init"), 1) << "a new controller initialises again";
    EXPECT_TRUE(again->HasGameObject());
}

TEST_F(UIManagerTest, HideWithoutTransitionThenTheNextShowAnimatesAgain) {
    auto* w = OpenShown<LorqTest::EaseWindow>();
    ASSERT_NE(w->tween(), nullptr);
    w->HideSelf(false);
    // With the transition off, one frame is enough to reach Hided and no game time has to pass.
    // The flag checked below must be true again afterwards, or the next show would skip its
    // transition as well.
    host.Frame();
    EXPECT_EQ(w->state, ULifeState::Hided) << "no transition: hidden in the frame it runs";
    EXPECT_TRUE(w->tweenChangeValue);
    ui->Open<LorqTest::EaseWindow>();
    host.Frame();
    EXPECT_EQ(w->state, ULifeState::ShowAnim) << "the show transition plays again";
    EXPECT_EQ(HookCount("EaseWindow.Init"), 1) << "a hidden window keeps its controller";
}

TEST_F(UIManagerTest, DisposeClosesTheShownWindowsOfTheModuleWithoutTransition) {
    OpenShown<LorqTest::PlainWindow>();
    OpenShown<LorqTest::EaseWindow>();
    ui->Get<LorqTest::MissingWindow>(); // same module, never shown: left alone
    ui->Open<LorqTest::OtherWindow>();
    ui->Dispose<LorqTest::PlainWindow>(false);
    host.Frame();
    EXPECT_EQ(ui->Find<LorqTest::PlainWindow>(), nullptr);
    EXPECT_EQ(ui->Find<LorqTest::EaseWindow>(), nullptr);
    EXPECT_NE(ui->Find<LorqTest::MissingWindow>(), nullptr);
    EXPECT_NE(ui->Find<LorqTest::OtherWindow>(), nullptr);
}

TEST_F(UIManagerTest, PreloadKeepsTheWindowOffScreen) {
    ui->PreLoad<LorqTest::PlainWindow>();
    auto* w = ui->Find<LorqTest::PlainWindow>();
    bool preloaded = false;
    // Subscribing after PreLoad is early enough, because the load finishes in a later frame.
    w->OnPreloaded([&preloaded](BUController*) { preloaded = true; });
    ASSERT_TRUE(Await([&] { return preloaded; }));
    EXPECT_EQ(w->state, ULifeState::PreLoad);
    ASSERT_TRUE(w->HasGameObject());
    EXPECT_FALSE(w->gameObject()->activeSelf());
    EXPECT_EQ(w->transform()->localPosition().x, -5000);
    // Preloading stops before Init, which is left to the first real show.
    EXPECT_FALSE(w->isInit);

    // The second half preloads a window that is already on screen. It is deactivated, but no hook
    // runs and it stays the top entry of its layer, so being registered there does not imply being
    // visible.
    auto* shown = OpenShown<LorqTest::EaseWindow>();
    HookLog().clear();
    ui->PreLoad<LorqTest::EaseWindow>();
    host.Frame();
    EXPECT_FALSE(shown->gameObject()->activeSelf());
    EXPECT_TRUE(HookLog().empty()) << "a preload hides without the hide hooks";
    EXPECT_EQ(WindowOrderHelper::GetTopUI(UViewLayer::Top), shown) << "and leaves the window registered";
}

// A failed load does not stall the window: it passes through to Showed with no object. Code that
// runs on a shown window must therefore check HasGameObject before touching the object or
// transform.
TEST_F(UIManagerTest, MissingTemplateIsReportedAndTheWindowGoesOnWithoutObject) {
    ui->Open<LorqTest::MissingWindow>();
    auto* w = ui->Find<LorqTest::MissingWindow>();
    ASSERT_TRUE(Await([w] { return w->state == ULifeState::Showed; }));
    EXPECT_FALSE(w->HasGameObject());
    EXPECT_TRUE(host.LogContains("找不到预设 Nowhere"));
    ui->Close<LorqTest::MissingWindow>();
    host.Frame();
    EXPECT_EQ(ui->Find<LorqTest::MissingWindow>(), nullptr) << "closed and forgotten like any other";
    EXPECT_EQ(w->state, ULifeState::Closed);
}

TEST_F(UIManagerTest, EventSubscribersAreOneShotAndAFrameworkExceptionIsContained) {
    auto* w = ui->Get<LorqTest::PlainWindow>();
    std::vector<std::string> calls;
    w->OnWillShow([&calls](BUController*) {
         calls.push_back("first");
         throw TvGameException("ZK_boom");
     })
        ->OnWillShow([&calls](BUController*) { calls.push_back("second"); })
        ->OnWillShow([&calls] { calls.push_back("plain"); });
    OpenShown<LorqTest::PlainWindow>();
    EXPECT_EQ(calls, std::vector<std::string>{"first"}) << "the rest of the event is skipped";
    EXPECT_TRUE(host.LogContains("ZK_boom"));
    w->HideSelf(false);
    host.Frame();
    OpenShown<LorqTest::PlainWindow>();
    EXPECT_EQ(calls.size(), 1u) << "dropped after the delivery";

    w->OnHided([] { throw std::runtime_error("not ours"); });
    w->HideSelf(false);
    EXPECT_THROW(ui->FrameUpdate(), std::runtime_error);
    int hided = 0;
    w->OnHided([&hided] { ++hided; });
    w->InvokeHidedCallback();
    EXPECT_EQ(hided, 1) << "the throwing subscription was dropped";
}

// Exists only so that a test has a component on which to start coroutines.
struct RoutineRunner : Eng::Component {};

TEST_F(UIManagerTest, WaitRoutinesEndAtTheNextEvent) {
    auto* w = ui->Get<LorqTest::PlainWindow>();
    auto go = Eng::GameObject::Create("runner");
    auto* runner = go->AddComponent<RoutineRunner>().get();
    Eng::RoutineHandle shown = runner->StartCoroutine(w->WaitForShown());
    ui->Open<LorqTest::PlainWindow>();
    host.Frame();
    EXPECT_TRUE(shown.isRunning());
    ASSERT_TRUE(Await([w] { return w->state == ULifeState::Showed; }));
    // The routine notices the event when it is next resumed, so one more frame must run after the
    // state turns to Showed.
    host.Frame();
    EXPECT_FALSE(shown.isRunning());

    // The window is shown and idle here, so the routine has to keep waiting through the two frames
    // until a hide really happens.
    Eng::RoutineHandle hided = runner->StartCoroutine(w->WaitForHided());
    host.Frame(2);
    EXPECT_TRUE(hided.isRunning());
    w->HideSelf(false);
    host.Frame(2);
    EXPECT_FALSE(hided.isRunning());
}

} // namespace
