/*
 * Runs a countdown whose end time is kept in the preference store. StartTimer loads or creates
 * that end time and attaches the callbacks, Start turns it into seconds left, and ExtraAdd settles
 * periods that ended meanwhile. From then on a once-per-second world timer drives SecondUpdate,
 * which hands over to EndTimer when the count reaches 0.
 */
#include "framework/kit/CoolTimer.h"

#include <algorithm>
#include <climits>

#include "engine/base/WallClock.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/TLogger.h"
#include "framework/persistence/PersistHelper.h"
#include "framework/scheduling/TimerManager.h"

namespace Lorq::Kit {

namespace {
// Saturates instead of wrapping, so a very long absence reaches the callbacks as INT_MAX and not
// as a negative count.
int ToCallbackValue(std::int64_t pValue) { return static_cast<int>(std::clamp<std::int64_t>(pValue, INT_MIN, INT_MAX)); }
} // namespace

std::string CoolTimer::IdToKey(const std::string& pId) { return "cool_timer_" + pId; }

std::shared_ptr<CoolTimer> CoolTimer::StartTimer(const std::string& pId, int pGap, std::function<void(int)> pSecond,
                                                 std::function<void(int)> pAdd, std::function<void()> pComplete) {
    if (pGap <= 0) TLogger::ToEx("CoolTimer '" + pId + "': the gap must be at least 1 second, got " + std::to_string(pGap));
    const std::string key = IdToKey(pId);
    auto timer = std::make_shared<CoolTimer>();
    timer->id = pId;
    timer->gap = pGap;
    // A stored end time wins over pGap: with 1000 stored and a clock at 970, 30 seconds remain
    // whatever gap is passed. The gap then matters only for the catch-up.
    if (PersistHelper::HasKey(key)) {
        timer->endTime = PersistHelper::GetLong(key);
    } else {
        timer->endTime = Eng::WallClock::NowUtcSeconds() + pGap;
        PersistHelper::SetLong(key, timer->endTime);
    }
    // The callbacks are attached before Start, because the catch-up inside it can fire addAction
    // at once.
    if (pSecond) timer->secondAction.Add(std::move(pSecond));
    if (pAdd) timer->addAction.Add(std::move(pAdd));
    if (pComplete) timer->completeAction.Add(std::move(pComplete));
    timer->Start();
    return timer;
}

void CoolTimer::ClearTimer(const std::string& pId) { PersistHelper::Delete(IdToKey(pId)); }

void CoolTimer::Start() {
    mCounter = endTime - Eng::WallClock::NowUtcSeconds();
    if (mCounter <= 0) ExtraAdd(); // the period ended while the application was away
    CreateTimer();
}

// With gap 60 and mCounter -130, overdue is 130 and periods is 2, so 60 - (130 - 120) = 50 seconds
// remain and 3 periods are reported. At exactly 0 it reports 1 period and a full gap remains.
void CoolTimer::ExtraAdd() {
    if (gap <= 0) TLogger::ToEx("CoolTimer '" + id + "': the gap must be at least 1 second, got " + std::to_string(gap));
    const std::int64_t overdue = mCounter < 0 ? -mCounter : mCounter;
    const std::int64_t periods = overdue / gap;
    mCounter = gap - (overdue - periods * gap);
    addAction(ToCallbackValue(periods + 1)); // the period that ended plus every whole one after it
}

void CoolTimer::CreateTimer() {
    StopTimer();
    std::shared_ptr<CoolTimer> self = shared_from_this(); // the timer keeps the cool-down alive
    TovlinApp::Timer()->WorldSecond([self] { self->SecondUpdate(); })->SetId(kCoolTimerKey);
}

void CoolTimer::StopTimer() { TovlinApp::Timer()->Stop(kCoolTimerKey); }

void CoolTimer::SecondUpdate() {
    mCounter -= 1;
    secondAction(ToCallbackValue(mCounter));
    if (mCounter <= 0) EndTimer();
}

void CoolTimer::EndTimer() {
    PersistHelper::Delete(IdToKey(id));
    addAction(1);
    completeAction();
}

} // namespace Lorq::Kit
