/*
 * Works out at startup what kind of session this is: first of the day, first after an update, or
 * first ever, and how long the player was away. Each check compares the current date, time or
 * version code with values kept through PersistHelper and leaves its result in fields of the
 * lazily created board. InitOnce runs the checks in the order they depend on.
 */
#include "framework/kit/BoardManager.h"

#include <charconv>
#include <memory>

#include "engine/base/WallClock.h"
#include "framework/app/TovlinApp.h"
#include "framework/kit/KitConst.h"
#include "framework/persistence/PersistHelper.h"
#include "framework/util/TimeUtil.h"

namespace Lorq::Kit {

namespace {
std::unique_ptr<BoardManager> sBoard;
} // namespace

BoardManager* BoardManager::Board() {
    if (!sBoard) sBoard = std::make_unique<BoardManager>();
    return sBoard.get();
}

// Destroys the board, so pointers obtained from Board() dangle; the next Board() call builds a new
// one with its fields at their initial values.
void BoardManager::Reset() { sBoard.reset(); }

// The installed build's version code, as the native host reports it.
int BoardManager::GetVersionCode() { return sVersionCodeSource ? sVersionCodeSource() : TovlinApp::VersionCode(); }

void BoardManager::InitOnce() {
    CheckToday();
    installCode();
    installDate();
    CheckCode();
    CheckNewPlayer();
    // Stored last because CheckToday compares against the previous value; written earlier, it
    // would make each day look already opened.
    PersistHelper::SetString(KitConst::kLastDay, today);
}

void BoardManager::CheckToday() {
    today = TimeUtil::GetToday();
    lastOpenDate = PersistHelper::GetString(KitConst::kLastDay);
    // Any difference counts as a new day, including a clock moved back to an earlier date.
    if (today != lastOpenDate) {
        isNewDay = true;
        loginDay += 1;
    }
    const std::int64_t leftAt = PersistHelper::GetLong(KitConst::kLastLeaveTime);
    // No positive leave time means no absence to measure. Otherwise leaving at 1000 and returning
    // at 1600 gives a gap of 600 seconds.
    if (leftAt <= 0) {
        loginGap = 0;
    } else {
        const std::int64_t gap = Eng::WallClock::NowUtcSeconds() - leftAt;
        loginGap = gap > 0 ? gap : 0; // a clock set back gives no negative gap
    }
}

// The first call without a stored key records the running version code; later updates leave that
// key alone, so the result stays the code first recorded.
int BoardManager::installCode() {
    if (!mHasInstallCode) {
        if (PersistHelper::HasKey(KitConst::kGameInstallCode)) {
            mInstallCode = PersistHelper::GetInt(KitConst::kGameInstallCode);
        } else {
            mInstallCode = GetVersionCode();
            PersistHelper::SetInt(KitConst::kGameInstallCode, mInstallCode);
        }
        mHasInstallCode = true;
    }
    return mInstallCode;
}

int BoardManager::installDate() {
    if (!mHasInstallDate) {
        if (PersistHelper::HasKey(KitConst::kGameInstallDate)) {
            mInstallDate = PersistHelper::GetInt(KitConst::kGameInstallDate);
        } else {
            // The fallback covers a call made before CheckToday has filled today.
            const std::string date = today.empty() ? TimeUtil::GetToday() : today;
            // Reads leading digits and stops at the first other character; if there are none,
            // mInstallDate keeps its earlier value and that is stored.
            std::from_chars(date.data(), date.data() + date.size(), mInstallDate);
            PersistHelper::SetInt(KitConst::kGameInstallDate, mInstallDate);
        }
        mHasInstallDate = true;
    }
    return mInstallDate;
}

void BoardManager::CheckCode() {
    const int current = GetVersionCode();
    const int stored = PersistHelper::GetInt(KitConst::kGameCurrentCode);
    // Going from 12 to 15 stores 15 as current and 12 as last; an equal or lower code leaves both
    // keys untouched.
    if (stored < current) {
        PersistHelper::SetInt(KitConst::kGameCurrentCode, current);
        PersistHelper::SetInt(KitConst::kGameLastCode, stored);
        isUpdateVersion = true;
    }
}

void BoardManager::CheckNewPlayer() {
    // Only the key's presence matters, not its value. As the first call writes it, a second call
    // in the same run would turn isNewPlayer false.
    if (PersistHelper::HasKey(KitConst::kGameNewPlayerCode)) {
        isNewPlayer = false;
    } else {
        PersistHelper::SetInt(KitConst::kGameNewPlayerCode, 1);
        isNewPlayer = true;
    }
}

} // namespace Lorq::Kit
