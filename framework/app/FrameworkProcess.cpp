/*
 * Returns the process-wide statics of the framework to their starting values. Modules receive
 * Dispose first, while the flags, adapters and engine state cleared further down still hold their
 * values. Everything after that is static state that no module's disposal is relied on to clear.
 */
#include "framework/app/FrameworkProcess.h"

#include "engine/ads/AdSimulator.h"
#include "engine/loop/Time.h"
#include "engine/platform/NativeHost.h"
#include "framework/ads/AdAssistData.h"
#include "framework/ads/AdComponents.h"
#include "framework/ads/AdFactory.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/BoolLock.h"
#include "framework/base/ModuleEntry.h"
#include "framework/kit/ServerTime.h"
#include "framework/kit/TovlinKit.h"
#include "framework/platform/AdapterHub.h"
#include "framework/platform/AndroidNativeAdapter.h"
#include "framework/platform/PlatformComponents.h"
#include "framework/scheduling/YieldTool.h"
#include "framework/statistics/EventReporter.h"
#include "framework/ui/widget/UText.h"

namespace Lorq {

void FrameworkProcess::Reset() {
    ModuleEntry::OnEvent(ModuleState::Dispose);
    ModuleEntry::ReleaseRetired();
    // Run-once sections such as TovlinApp::AttachSDK return early while their lock is held, so a
    // second start would skip the SDK set-up if the locks stayed.
    BoolLock::Clear();
    Kit::TovlinKit::Reset();
    Kit::ServerTime::Reset();
    Module::Statistic::EventReporter::Reset();
    YieldTool::enabled = true;
    YieldTool::ClearWaitForSeconds();
    TovlinApp::isOrganic = TovlinApp::isPushOpen = TovlinApp::isWin = TovlinApp::isAndroid = false;
    TovlinApp::isEditor = TovlinApp::isIOS = TovlinApp::isMobile = TovlinApp::isFullScreen = false;
    TovlinApp::userId.clear();
    TovlinApp::sOldTimeScale = 0;
    AdFactory::Reset();
    AdAssistData::Reset();
    AdapterHub::Reset();
    AndroidNativeAdapter::ResetCaches();
    PlatformComponents::Unregister();
    AdComponents::Unregister();
    Eng::AdSimulator::Reset();
    Eng::NativeHost::Reset();
    // TovlinApp::OnSceneLoaded installs this hook, and it asks the registry for the language
    // module whenever a label translates.
    UText::translator = nullptr;
}

} // namespace Lorq
