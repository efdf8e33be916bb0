/*
 * Start-up and the static access point to the framework. OnSceneLoaded prepares flags, component
 * types and the frame driver before scene objects start; Init later resets the registry and brings
 * up the SDK module. The accessors at the end forward to ModuleHub or go straight to the registry,
 * and GamePlatformHelper fills the platform flags that the rest reads.
 */
#include "framework/app/TovlinApp.h"

#include <malloc.h>

#include "engine/app/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/loop/Time.h"
#include "framework/ads/AdComponents.h"
#include "framework/app/ModuleHub.h"
#include "framework/base/BoolLock.h"
#include "framework/base/EventId.h"
#include "framework/base/GameConst.h"
#include "framework/base/ModuleEntry.h"
#include "framework/events/EventManager.h"
#include "framework/platform/PlatformComponents.h"
#include "framework/platform/PluginManager.h"
#include "framework/platform/SdkManager.h"
#include "framework/resources/AssetManager.h"
#include "framework/resources/IoManager.h"
#include "framework/resources/LanguageManager.h"
#include "framework/scheduling/MonoManager.h"
#include "framework/statistics/ReporterManager.h"
#include "framework/ui/UIComponentTypes.h"
#include "framework/ui/widget/UText.h"
#include "framework/update/PatchManager.h"
#include "framework/update/UpdaterManager.h"
#include "framework/update/WebRequestManager.h"
#include "framework/util/FpsViewer.h"

namespace Lorq {

std::string TovlinApp::osName() { return GameConst::kOSAndroid; }

// The platform flags are filled first, so the registrations and the frame driver's Init that
// follow can already read them.
void TovlinApp::OnSceneLoaded() {
    GamePlatformHelper::Check();
    PlatformComponents::Register();
    AdComponents::Register();
    // Template components and sprite names resolve from the start: the map's objects draw too.
    UIComponentTypes::Register();
    // Labels show their texts through the language table (empty until UseMultiLang fills it).
    UText::translator = [](std::string_view pText) { return Lang()->Get(std::string(pText)); };
    Mono()->Init();
}

// Dispose runs before the SDK is attached, so SDK() fetches its module from a registry that has
// already been reset.
void TovlinApp::Init() {
    ModuleEntry::OnEvent(ModuleState::Dispose);
    AttachSDK();
}

void TovlinApp::AttachSDK() {
    // Enter returns true when the key was already taken, so only the first call gets past this
    // line until the locks are cleared.
    if (BoolLock::Enter("ApplicationAttachSDK")) return;
    // Platform and ad settings are applied before the SDK module's Init, which can then rely on
    // them.
    PlatformComponents::ApplySettings();
    AdComponents::ApplySettings();
    SDK()->Init();
}

void TovlinApp::AttachDebugInfo() {
    if (BoolLock::Enter("ApplicationAttachDebug")) return;
    Mono()->AddComponent<FpsViewer>();
}

// The current scale is saved before it is overwritten with 0, and Resume puts it back. A game
// running at 1.5 therefore continues at 1.5 and not at 1.
void TovlinApp::Pause() {
    sOldTimeScale = Eng::Time::timeScale();
    Eng::Time::SetTimeScale(0);
}

void TovlinApp::Resume() { Eng::Time::SetTimeScale(sOldTimeScale); }

// The id is stored before the event goes out with empty arguments, so listeners read the new value
// from userId.
void TovlinApp::SetUesrId(const std::string& pUserId) {
    userId = pUserId;
    Event()->Dispatch(EventId::kReceivedUserId, {});
}

void TovlinApp::Gc() {
    // Unused assets are released first, so that the heap trim below has their freed memory to
    // return.
    ModuleHub::Asset()->UnloadUnuseAssets();
#ifdef __GLIBC__
    malloc_trim(0); // hand freed heap pages back to the system
#endif
}

MonoManager* TovlinApp::Mono() { return ModuleHub::Mono(); }
ThreadManager* TovlinApp::Thread() { return ModuleHub::Thread(); }
TimerManager* TovlinApp::Timer() { return ModuleHub::Timer(); }
SaverManager* TovlinApp::Saver() { return ModuleHub::Saver(); }
ThingManager* TovlinApp::Thing() { return ModuleHub::Thing(); }
SceneManager* TovlinApp::Scene() { return ModuleHub::Scene(); }
SoundManager* TovlinApp::Sound() { return ModuleHub::Sound(); }
EventManager* TovlinApp::Event() { return ModuleHub::Event(); }
// Modules without a slot in ModuleHub are looked up in the registry on every call, so no cached
// pointer has to be forgotten on a reset.
WebRequestManager* TovlinApp::Web() { return ModuleEntry::GetModule<WebRequestManager>(); }
IoManager* TovlinApp::IO() { return ModuleEntry::GetModule<IoManager>(); }
UpdaterManager* TovlinApp::Updater() { return ModuleEntry::GetModule<UpdaterManager>(); }
PatchManager* TovlinApp::Patch() { return ModuleEntry::GetModule<PatchManager>(); }
LanguageManager* TovlinApp::Lang() { return ModuleEntry::GetModule<LanguageManager>(); }
PreloadManager* TovlinApp::Preload() { return ModuleHub::Preload(); }
std::string TovlinApp::DeviceLanguage() { return Plugin()->GetLanguage(); }
Module::Statistic::ReporterManager* TovlinApp::Reporter() { return ModuleEntry::GetModule<Module::Statistic::ReporterManager>(); }
UIManager* TovlinApp::UI() { return ModuleHub::UI(); }
SettingManager* TovlinApp::Setting() { return ModuleHub::Setting(); }
SdkManager* TovlinApp::SDK() { return ModuleHub::SDK(); }
PluginManager* TovlinApp::Plugin() { return ModuleHub::Plugin(); }
AdManager* TovlinApp::Ad() { return ModuleHub::Ad(); }
int TovlinApp::VersionCode() { return Plugin()->GetVersionCode(); }

bool TovlinApp::BundleHasUpdate(const std::string& pAbNameWithExt) { return Updater()->HasUpdate(pAbNameWithExt); }

// The updater's group download takes names without the extension, while BundleHasUpdate passes
// them on with it. With the extension "mn", "ui.mn" becomes "ui", and "ui" passes through
// unchanged. A name that is just ".mn" is also kept, because the length test requires at least one
// character before the extension.
void TovlinApp::DownloadBundleGroup(const std::vector<std::string>& pAbNamesWithExt, std::function<void(bool)> pDone) {
    const std::string ext = std::string(".") + GameConst::kAbExtension;
    std::vector<std::string> names;
    for (std::string name : pAbNamesWithExt) {
        if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) name.resize(name.size() - ext.size());
        names.push_back(std::move(name));
    }
    Updater()->DownloadGroup(names, std::move(pDone));
}

void GamePlatformHelper::Check() {
    // Cleared first, so that a repeated check leaves no flag from an earlier platform set beside
    // the new one.
    TovlinApp::isWin = TovlinApp::isAndroid = TovlinApp::isEditor = TovlinApp::isIOS = TovlinApp::isMobile = false;
    switch (Eng::Application::platform()) {
        case Eng::RuntimePlatform::OSXEditor:
        case Eng::RuntimePlatform::WindowsEditor: TovlinApp::isEditor = true; break;
        case Eng::RuntimePlatform::IPhonePlayer: TovlinApp::isIOS = TovlinApp::isMobile = true; break;
        case Eng::RuntimePlatform::Android: TovlinApp::isAndroid = TovlinApp::isMobile = true; break;
        // Every platform not listed above counts as isWin, whether or not it is Windows.
        default: TovlinApp::isWin = true; break;
    }
    CheckFullScreen();
}

void GamePlatformHelper::CheckFullScreen() {
    const int width = Eng::Screen::width();
    // A width of zero would make the ratio below a division by zero, so the flag is left as it is.
    if (width <= 0) return;
    // The ratio is height over width, so it picks out tall portrait screens: 1080 x 2340 gives
    // about 2.17 and sets the flag, 1080 x 1920 gives about 1.78 and does not.
    if (static_cast<float>(Eng::Screen::height()) / static_cast<float>(width) >= 1.97f) TovlinApp::isFullScreen = true;
}

} // namespace Lorq
