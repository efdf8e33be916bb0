/*
 * Checks how the app facade starts up, resets its modules and tracks platform, screen and clock
 * state, with a test host standing in for the running engine. Much of that state is static, so
 * tests set the flags and counters they compare before they act. Init disposes the modules already
 * registered, and the accessors then create new ones on demand. Anything subscribed to the frame
 * driver must therefore be added after Init.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/loop/Time.h"
#include "framework/app/ModuleHub.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/BoolLock.h"
#include "framework/base/GameConst.h"
#include "framework/base/ModuleEntry.h"
#include "framework/scheduling/MonoManager.h"
#include "framework/ui/PreloadManager.h"
#include "framework/util/FpsViewer.h"
#include "support/TestHost.h"

using namespace Lorq;
using LorqTest::TestHost;

namespace {

// Stands in for the game's launch component: it relies on the frame driver existing at Start.
class LaunchProbe : public Eng::Component {
public:
    static inline bool sSawAgentAtAwake = false;
    static inline bool sSawAgentAtStart = false;
    static inline int sUpdates = 0;
    // Records what it saw instead of asserting, because this runs while the host is still being
    // built; the test reads the flags afterwards.
    void Awake() override { sSawAgentAtAwake = Eng::GameObject::Find(GameConst::kGoName) != nullptr; }
    void Start() override {
        sSawAgentAtStart = TovlinApp::Mono()->mono() != nullptr;
        TovlinApp::Init();
        TovlinApp::Mono()->update().Add([] { ++sUpdates; });
    }
};

class CountingModule : public TvGameModule {
public:
    // Static because a reset replaces the module instance; the count has to span both. Dispose
    // events add 0.
    static inline int sInits = 0;
    void OnEvent(ModuleState pState) override { sInits += pState == ModuleState::Init ? 1 : 0; }
};

} // namespace

TEST(TovlinApp, StartUpBuildsTheFrameDriverBeforeAnyStartStep) {
    // Cleared before the host is created, since building the launch scene already runs Awake.
    LaunchProbe::sSawAgentAtAwake = LaunchProbe::sSawAgentAtStart = false;
    LaunchProbe::sUpdates = 0;
    TestHost host({.buildLaunchScene = [] { Eng::GameObject::Create("Launch")->AddComponent<LaunchProbe>(); }});
    EXPECT_FALSE(LaunchProbe::sSawAgentAtAwake); // the hook runs after the scene's objects exist
    host.Frame(3);
    EXPECT_TRUE(LaunchProbe::sSawAgentAtStart);
    // Subscribed after Init's reset, so it stays subscribed.
    EXPECT_EQ(LaunchProbe::sUpdates, 3);
}

TEST(TovlinApp, ASecondInitLeavesTheSdksAloneAndModulesComeBackLazily) {
    TestHost host;
    TovlinApp::Init();
    EXPECT_TRUE(BoolLock::Enter("ApplicationAttachSDK")); // taken by the first Init
    CountingModule::sInits = 0;
    ModuleEntry::GetModule<CountingModule>();
    TovlinApp::Init();
    EXPECT_EQ(ModuleEntry::sAllModules.Count(), 0);
    ModuleEntry::GetModule<CountingModule>();
    // One Init event came from the access before the second TovlinApp::Init and one from the
    // access after it, so the module was really built anew.
    EXPECT_EQ(CountingModule::sInits, 2);
}

TEST(TovlinApp, PreloadIsTheHubsPreloadModuleAndComesBackAfterInit) {
    TestHost host;
    PreloadManager* preload = TovlinApp::Preload();
    ASSERT_NE(preload, nullptr);
    EXPECT_EQ(preload, ModuleHub::Preload());
    TovlinApp::Init(); // disposes every module
    // Fetched again rather than compared with the earlier pointer, which belongs to a module that
    // Init has retired.
    EXPECT_NE(TovlinApp::Preload(), nullptr);
    EXPECT_EQ(TovlinApp::Preload(), ModuleHub::Preload());
}

TEST(TovlinApp, PlatformFlags) {
    struct Case {
        Eng::RuntimePlatform platform;
        bool win, android, editor, ios, mobile;
    };
    // Mobile is true exactly for the Android and iOS rows. The editors set the editor flag alone,
    // even the Windows one, and the Linux player is reported through isWin.
    const Case cases[] = {
        {Eng::RuntimePlatform::Android, false, true, false, false, true},
        {Eng::RuntimePlatform::IPhonePlayer, false, false, false, true, true},
        {Eng::RuntimePlatform::OSXEditor, false, false, true, false, false},
        {Eng::RuntimePlatform::WindowsEditor, false, false, true, false, false},
        {Eng::RuntimePlatform::LinuxPlayer, true, false, false, false, false},
    };
    TestHost host;
    TovlinApp::isOrganic = true;
    for (const Case& c : cases) {
        Eng::Application::SetPlatform(c.platform);
        // The flags are static and keep the previous row's values until Check runs, so the table
        // also shows that old flags are cleared.
        GamePlatformHelper::Check();
        EXPECT_EQ(TovlinApp::isWin, c.win);
        EXPECT_EQ(TovlinApp::isAndroid, c.android);
        EXPECT_EQ(TovlinApp::isEditor, c.editor);
        EXPECT_EQ(TovlinApp::isIOS, c.ios);
        EXPECT_EQ(TovlinApp::isMobile, c.mobile);
        EXPECT_EQ(TovlinApp::osName(), "android");
    }
    EXPECT_TRUE(TovlinApp::isOrganic); // not a platform flag
}

TEST(TovlinApp, FullScreenIsATallScreenAndIsNeverCleared) {
    TestHost host;
    Eng::Screen::SetResolution(1080, 1920);
    GamePlatformHelper::Check();
    EXPECT_FALSE(TovlinApp::isFullScreen);
    // 2160 / 1080 = 2.0 counts as tall while 1920 / 1080 = 1.78 does not, so the limit lies
    // between the two.
    Eng::Screen::SetResolution(1080, 2160);
    GamePlatformHelper::Check();
    EXPECT_TRUE(TovlinApp::isFullScreen);
    Eng::Screen::SetResolution(1080, 1920);
    GamePlatformHelper::Check();
    EXPECT_TRUE(TovlinApp::isFullScreen);
}

TEST(TovlinApp, PauseFreezesTheGameClockAndResumeRestoresTheScale) {
    TestHost host;
    // A scale other than 1 shows that Resume restores the saved value and does not just set normal
    // speed.
    Eng::Time::SetTimeScale(1.5f);
    TovlinApp::Pause();
    EXPECT_EQ(Eng::Time::timeScale(), 0);
    const float frozen = Eng::Time::time();
    // Frames keep running during the pause; game time stands still because each step is multiplied
    // by a scale of 0.
    host.Frame(10);
    EXPECT_EQ(Eng::Time::time(), frozen);
    TovlinApp::Resume();
    EXPECT_EQ(Eng::Time::timeScale(), 1.5f);
}

TEST(TovlinApp, DebugInfoIsAttachedOnce) {
    TestHost host;
    TovlinApp::AttachDebugInfo();
    TovlinApp::AttachDebugInfo();
    std::vector<FpsViewer*> viewers;
    // Counted on the frame driver's own object, where the viewer is attached.
    TovlinApp::Mono()->mono()->gameObject()->GetComponents(viewers);
    EXPECT_EQ(viewers.size(), 1u);
}
