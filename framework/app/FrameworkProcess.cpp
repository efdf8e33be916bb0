#include "framework/app/FrameworkProcess.h"

#include "engine/core/Time.h"
#include "framework/base/BoolLock.h"
#include "framework/base/ModuleEntry.h"
#include "framework/app/TovlinApp.h"
#include "framework/scheduling/YieldTool.h"
#include "framework/kit/TovlinKit.h"

namespace Lorq {

void FrameworkProcess::Reset() {
    ModuleEntry::OnEvent(ModuleState::Dispose);
    ModuleEntry::ReleaseRetired();
    BoolLock::Clear();
    Kit::TovlinKit::Reset();
    YieldTool::enabled = true;
    YieldTool::ClearWaitForSeconds();
    TovlinApp::isOrganic = TovlinApp::isPushOpen = TovlinApp::isWin = TovlinApp::isAndroid = false;
    TovlinApp::isEditor = TovlinApp::isIOS = TovlinApp::isMobile = TovlinApp::isFullScreen = false;
    TovlinApp::userId.clear();
    TovlinApp::sOldTimeScale = 0;
}

} // namespace Lorq
