#include "framework/kit/TovlinKit.h"

#include "engine/app/Application.h"
#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "framework/base/BoolLock.h"
#include "framework/kit/BoardManager.h"
#include "framework/kit/TovlinKitMono.h"
#include "framework/persistence/BoardUtil.h"
#include "framework/util/TransUtil.h"

namespace Lorq::Kit {

void TovlinKit::Init() {
    if (BoolLock::Enter("TovlinKitInit")) return;
    Eng::Screen::SetNeverSleep(true);
    Eng::Application::targetFrameRate = 60;
    // Tweens are pooled and stop quietly when their target is gone; a warm pool keeps the first
    // rounds from allocating.
    Eng::Tweens::Reserve(kTweenCapacity);
    auto go = TransUtil::CreateDontSaveGo(kGoName);
    go->AddComponent<TovlinKitMono>();
    BoardManager::Board()->InitOnce();
}

BoardManager* TovlinKit::Board() { return BoardManager::Board(); }

void TovlinKit::Reset() {
    BoardManager::Reset();
    BoardUtil::Reset();
}

} // namespace Lorq::Kit
