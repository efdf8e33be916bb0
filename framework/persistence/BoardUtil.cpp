/*
 * Answers two yes-or-no questions from the preference store, each worked out on first read and
 * then served from static flags.
 */
#include "framework/persistence/BoardUtil.h"

#include "framework/persistence/PersistHelper.h"
#include "framework/util/TimeUtil.h"

namespace Lorq {

bool BoardUtil::isNewPlayer() {
    if (!sInitNewPlayer) {
        sInitNewPlayer = true;
        if (PersistHelper::HasKey(kNewPlayerKey)) {
            sIsNewPlayer = false;
        } else {
            // Storing the key here means later processes find it and answer false.
            PersistHelper::SetInt(kNewPlayerKey, 1);
            sIsNewPlayer = true;
        }
    }
    return sIsNewPlayer;
}

bool BoardUtil::isNewDay() {
    if (!sInitNewDay) {
        sInitNewDay = true;
        const std::string today = TimeUtil::GetToday();
        // The comparison must come before the write below, which would otherwise make every day
        // look already seen.
        sIsNewDay = PersistHelper::GetString(kNewDayKey) != today;
        PersistHelper::SetString(kNewDayKey, today);
    }
    return sIsNewDay;
}

void BoardUtil::Reset() { sInitNewPlayer = sIsNewPlayer = sInitNewDay = sIsNewDay = false; }

} // namespace Lorq
