#include "framework/kit/TovlinKit.h"

#include "engine/app/Application.h"
#include "framework/base/BoolLock.h"
#include "framework/util/TransUtil.h"
#include "framework/kit/BoardManager.h"
#include "framework/persistence/BoardUtil.h"
#include "framework/kit/TovlinKitMono.h"

namespace Lorq::Kit {

void TovlinKit::Init() {
    if (BoolLock::Enter("TovlinKitInit")) return;
    Eng::Application::targetFrameRate = 60;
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
