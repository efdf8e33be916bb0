/*
 * Stores the current UTC second whenever the application is paused or quits.
 */
#include "framework/kit/TovlinKitMono.h"

#include "engine/base/WallClock.h"
#include "framework/kit/KitConst.h"
#include "framework/persistence/PersistHelper.h"

namespace Lorq::Kit {

void TovlinKitMono::OnApplicationPause(bool pPaused) {
    // Resuming also calls this, with false; writing then would replace the leave time with the
    // return time.
    if (pPaused) SaveLeaveTime();
}

void TovlinKitMono::OnApplicationQuit() { SaveLeaveTime(); }

void TovlinKitMono::SaveLeaveTime() { PersistHelper::SetLong(KitConst::kLastLeaveTime, Eng::WallClock::NowUtcSeconds()); }

} // namespace Lorq::Kit
