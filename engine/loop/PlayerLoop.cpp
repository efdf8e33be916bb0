/*
 * Drives the game one frame at a time from a single static state, sLoop. RunFrame moves the clocks
 * on, then calls the frame steps, member hooks, phase callbacks and routines in a fixed order.
 * Hooks and callbacks may register, remove, start or stop things while a pass walks the lists, so
 * removal only nulls a slot or sets a flag. The lists shrink at the end of RunFrame, once its
 * passes are over. Start has to come before the first frame, since it sets the clock mode and the
 * frame steps.
 */
#include "engine/loop/PlayerLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <fmt/format.h>
#include <memory>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/loop/LoopMember.h"
#include "engine/loop/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/threads/ThreadPool.h"

namespace Eng {

// A fixed wall-clock "now" moves on with the loop's clock, virtual or real.
[[maybe_unused]] const bool kWallClockFollowsLoop = (WallClock::UseRealClock(&PlayerLoop::RealTimeNow), true);

namespace {

// Kept in a deque and only flagged on removal: a running callback may add or remove callbacks of
// its own phase, and neither may move or destroy the closure that is running.
struct LoopCallback {
    int id;
    std::function<void()> fn;
    bool removed = false;
};

struct LoopState {
    bool virtualClock = true;
    FrameSteps steps;
    bool quitRequested = false;
    bool quitDelivered = false;
    int pausedFor = 0; // PauseReason bits
    double virtualNow = 0;
    double lastFrameReal = 0;
    double frameStep = 0;
    std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();

    // A member's mRegistryIndex is its position here; a null entry is a hole left by Unregister
    // and counted in memberHoles.
    std::vector<LoopMember*> members;
    int memberHoles = 0;

    std::vector<std::shared_ptr<RoutineState>> routines;
    int doneRoutines = 0;

    // One list per LoopPhase, indexed by the enum's integer value.
    std::deque<LoopCallback> phases[4];
    int nextCallbackId = 1;
    bool phasesDirty = false;
};

LoopState sLoop;
// True from the moment a background write is claimed until the worker has saved.
std::atomic<bool> sPrefsWriting{false};

// Changed preferences are written on a worker, one write at a time.
void FlushPrefsInBackground() {
    // The dirty check comes first, so the flag is claimed only when there is something to write.
    // If a write is still under way, a later frame tries again.
    if (!PlayerPrefs::isDirty() || sPrefsWriting.exchange(true)) return;
    ThreadPool::Shared().Submit([] {
        PlayerPrefs::Save();
        sPrefsWriting = false;
    });
}

// A step may be left empty; calling an empty std::function would throw.
void Run(const std::function<void()>& pStep) {
    if (pStep) pStep();
}

} // namespace

struct LoopInternal {
    // Closes the holes in order and renumbers the members: [A, null, C] becomes [A, C], and C's
    // index goes from 2 to 1. It must not run during a pass, which walks by position.
    static void CompactMembers() {
        if (sLoop.memberHoles == 0) return;
        auto& list = sLoop.members;
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            list[out] = list[i];
            list[out]->mRegistryIndex = static_cast<int>(out);
            ++out;
        }
        list.resize(out);
        sLoop.memberHoles = 0;
    }

    static void CompactRoutines() {
        if (sLoop.doneRoutines == 0) return;
        // A routine that is still executing stays, because destroying a coroutine that is not
        // suspended is undefined. The recount below keeps it counted for the next compaction.
        std::erase_if(sLoop.routines, [](const std::shared_ptr<RoutineState>& r) { return r->done && !r->running; });
        sLoop.doneRoutines = 0;
        for (auto& r : sLoop.routines) sLoop.doneRoutines += r->done ? 1 : 0;
    }

    static void MarkDone(RoutineState& pState) {
        // A second stop must not count the same routine twice.
        if (pState.done) return;
        pState.done = true;
        ++sLoop.doneRoutines;
    }

    static bool HostGone(const RoutineState& pState) {
        if (!pState.host) return false;
        // The token is tested first: once it has expired, host may dangle and must not be called.
        return pState.hostAlive.expired() || !pState.host->canRunRoutines();
    }

    static void Resume(RoutineState& pState) {
        // Cleared before resuming, so that the wait seen afterwards is the one set by the
        // routine's next co_await.
        pState.handle.promise().wait = WaitKind::None;
        pState.running = true;
        pState.handle.resume();
        pState.running = false;
        // An exception that escaped the routine was stored in its promise. It is logged here and
        // the routine ends, while the loop goes on.
        if (auto error = pState.handle.promise().error) {
            pState.handle.promise().error = nullptr;
            PlayerLoop::ReportException("routine", pState.host, error);
            MarkDone(pState);
        } else if (pState.handle.done()) {
            MarkDone(pState);
        }
    }

    // Resumes the routines (started before this pass) whose wait has come due.
    template <class Due>
    static void ResumeRoutines(Due pIsDue) {
        // The count is fixed up front: a routine started during the pass has already run to its
        // first wait and must not be resumed again by the same pass.
        const size_t count = sLoop.routines.size();
        for (size_t i = 0; i < count; ++i) {
            RoutineState* state = sLoop.routines[i].get();
            if (state->done || state->running) continue;
            if (HostGone(*state)) {
                MarkDone(*state);
                continue;
            }
            if (!pIsDue(state->handle.promise())) continue;
            auto keep = sLoop.routines[i]; // the routine may stop itself or start others
            Resume(*state);
        }
    }

    template <class Hook>
    static void ForEachMember(const char* pWhat, bool pNeedsStarted, Hook pHook) {
        // Members registered during the pass lie beyond this count and wait for the next one. The
        // slot is read afresh each time because a registration may reallocate the vector.
        const size_t count = sLoop.members.size();
        for (size_t i = 0; i < count; ++i) {
            LoopMember* m = sLoop.members[i];
            if (!m || !m->isActiveAndEnabled()) continue;
            if (pNeedsStarted && !m->mStarted) continue;
            PlayerLoop::Guard(pWhat, m, [&] { pHook(m); });
        }
    }

    static void RunStarts() {
        // Members added by a Start also start in this pass.
        for (size_t i = 0; i < sLoop.members.size(); ++i) {
            LoopMember* m = sLoop.members[i];
            if (!m || m->mStarted || !m->isActiveAndEnabled()) continue;
            // Set before the call, so a Start that throws is not run again.
            m->mStarted = true;
            PlayerLoop::Guard("Start", m, [&] { m->Start(); });
        }
    }

    static void RunPhase(LoopPhase pPhase) {
        auto& list = sLoop.phases[static_cast<int>(pPhase)];
        // The size is read on each turn, so a callback added to this phase by a running one is
        // still called in this pass.
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].removed || !list[i].fn) continue;
            PlayerLoop::Guard("loop callback", nullptr, list[i].fn);
        }
    }

    static void ForgetMembers() {
        for (LoopMember* m : sLoop.members)
            if (m) m->mRegistryIndex = -1;
        sLoop.members.clear();
        sLoop.memberHoles = 0;
    }
};

using L = LoopInternal;

// ---- Life of the loop ----

void PlayerLoop::Start(bool pVirtualClock, FrameSteps pSteps) {
    Stop();
    sLoop.virtualClock = pVirtualClock;
    sLoop.steps = std::move(pSteps);
    sLoop.quitRequested = sLoop.quitDelivered = false;
    sLoop.pausedFor = 0;
    sLoop.virtualNow = 0;
    sLoop.lastFrameReal = 0;
    sLoop.frameStep = 0;
    sLoop.realStart = std::chrono::steady_clock::now();
    Time::Reset();
    sLoop.members.reserve(1024);
    sLoop.routines.reserve(256);
}

void PlayerLoop::Stop() {
    StopAllRoutines();
    L::CompactRoutines();
    L::ForgetMembers();
    // nextCallbackId is not reset, so an id from before the stop does not match a callback added
    // later.
    for (auto& list : sLoop.phases) list.clear();
    sLoop.phasesDirty = false;
}

void PlayerLoop::WritePrefsNow() {
    while (sPrefsWriting.load()) std::this_thread::yield();
    PlayerPrefs::Save();
}

double PlayerLoop::RealTimeNow() {
    if (sLoop.virtualClock) return sLoop.virtualNow;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - sLoop.realStart).count();
}

bool PlayerLoop::usesVirtualClock() { return sLoop.virtualClock; }
double PlayerLoop::frameStep() { return sLoop.frameStep; }

void PlayerLoop::RunFrame(double pDelta) {
    constexpr double kMaxDelta = 1.0 / 3.0; // a long stall is not replayed as many physics steps
    // A negative pDelta selects 1/60 s; zero is accepted and leaves the clock where it is.
    if (sLoop.virtualClock) sLoop.virtualNow += sLoop.frameStep = pDelta >= 0 ? pDelta : 1.0 / 60.0;
    const double now = RealTimeNow();
    if (!sLoop.virtualClock) sLoop.frameStep = now - sLoop.lastFrameReal;
    // Only the delta is capped, not the unscaled time. After a 2 s stall sUnscaledTime moves by 2,
    // but game time at scale 1 moves by 0.333, which is about 17 physics steps of 0.02.
    const double dt = std::min(now - sLoop.lastFrameReal, kMaxDelta);
    sLoop.lastFrameReal = now;

    ++Time::sFrameCount;
    Time::sUnscaledTime = now;
    Time::sUnscaledDeltaTime = static_cast<float>(dt);
    Time::sDeltaTime = static_cast<float>(dt * Time::sTimeScale);
    Time::sTime += Time::sDeltaTime;

    Run(sLoop.steps.pollInput);
    L::RunPhase(LoopPhase::Input);
    Run(sLoop.steps.processScenes);
    // Starts what the scene step brought in, so that it gets its FixedUpdate in this frame's
    // physics steps.
    L::RunStarts();

    const double fixed = Time::sFixedDeltaTime;
    // The physics clock catches up with game time in whole steps and leaves the rest for later
    // frames. With 1/60 s frames and 0.02 s steps, frame 1 (0.0167) owes none and frame 2 (0.0333)
    // owes one. The small tolerance keeps rounding from delaying a step that is exactly due. At
    // time scale 0 no step falls due.
    while (Time::sFixedTime + fixed <= Time::sTime + 1e-9) {
        Time::sFixedTime += fixed;
        // While this is set, Time answers with the step's time and delta, and a WaitForSeconds
        // begun here counts from the step's time.
        Time::sInFixedStep = true;
        L::ForEachMember("FixedUpdate", true, [](LoopMember* m) { m->FixedUpdate(); });
        L::RunPhase(LoopPhase::PhysicsStep);
        L::ResumeRoutines([](const Routine::promise_type& p) { return p.wait == WaitKind::FixedUpdate; });
        Time::sInFixedStep = false;
    }

    // Catches members added or enabled during the physics steps, so they get their Update in this
    // frame.
    L::RunStarts();
    L::ForEachMember("Update", true, [](LoopMember* m) { m->Update(); });
    const double gameNow = Time::sTime, realNow = now;
    L::ResumeRoutines([gameNow, realNow](const Routine::promise_type& p) {
        return p.wait == WaitKind::NextFrame || (p.wait == WaitKind::ScaledSeconds && gameNow >= p.dueTime) ||
            (p.wait == WaitKind::RealSeconds && realNow >= p.dueTime);
    });
    L::ForEachMember("LateUpdate", true, [](LoopMember* m) { m->LateUpdate(); });
    L::RunPhase(LoopPhase::Tween);
    L::RunPhase(LoopPhase::Render);
    L::ResumeRoutines([](const Routine::promise_type& p) { return p.wait == WaitKind::EndOfFrame; });

    // Quit only sets a flag, so the frame completes before the hooks run, and they run once.
    // Members that never started are told too.
    if (sLoop.quitRequested && !sLoop.quitDelivered) {
        sLoop.quitDelivered = true;
        L::ForEachMember("OnApplicationQuit", false, [](LoopMember* m) { m->OnApplicationQuit(); });
        WritePrefsNow();
    }
    Run(sLoop.steps.destroyPending);
    // Comes after the destruction step, so the holes left by members destroyed there are closed in
    // the same frame.
    L::CompactMembers();
    L::CompactRoutines();
    FlushPrefsInBackground();
    if (sLoop.phasesDirty) {
        for (auto& list : sLoop.phases) std::erase_if(list, [](const LoopCallback& c) { return c.removed; });
        sLoop.phasesDirty = false;
    }
}

void PlayerLoop::Quit() { sLoop.quitRequested = true; }
bool PlayerLoop::isQuitting() { return sLoop.quitRequested; }
bool PlayerLoop::hasQuit() { return sLoop.quitDelivered; }

// Each reason is one bit. Focus then Covered goes 0, 1, 3, and only the first change is announced;
// dropping Focus (3 to 2) is silent, and dropping Covered (2 to 0) announces the resume.
void PlayerLoop::SetPaused(bool pPaused, PauseReason pReason) {
    const bool was = sLoop.pausedFor != 0;
    if (pPaused) sLoop.pausedFor |= static_cast<int>(pReason);
    else sLoop.pausedFor &= ~static_cast<int>(pReason);
    if ((sLoop.pausedFor != 0) == was) return;
    L::ForEachMember("OnApplicationPause", false, [pPaused](LoopMember* m) { m->OnApplicationPause(pPaused); });
    if (pPaused) WritePrefsNow();
}
bool PlayerLoop::isPaused() { return sLoop.pausedFor != 0; }
bool PlayerLoop::isPausedFor(PauseReason pReason) { return (sLoop.pausedFor & static_cast<int>(pReason)) != 0; }

// ---- Phase callbacks ----

int PlayerLoop::AddLoopCallback(LoopPhase pPhase, std::function<void()> pCallback) {
    const int id = sLoop.nextCallbackId++;
    sLoop.phases[static_cast<int>(pPhase)].push_back({id, std::move(pCallback)});
    return id;
}

void PlayerLoop::RemoveLoopCallback(int pId) {
    for (auto& list : sLoop.phases)
        for (auto& callback : list)
            if (callback.id == pId) {
                callback.removed = true; // it may be running: the slot is erased at the end of the frame
                sLoop.phasesDirty = true;
                return;
            }
}

bool PlayerLoop::HasLoopCallback(int pId) {
    for (const auto& list : sLoop.phases)
        for (const auto& callback : list)
            if (callback.id == pId) return !callback.removed;
    return false;
}

void PlayerLoop::ReportException(const char* pWhat, const LoopMember* pHost, std::exception_ptr pError) {
    std::string what;
    try {
        // Rethrowing is the way to get at the type and message behind an exception_ptr.
        std::rethrow_exception(pError);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown exception";
    }
    const std::string where = pHost ? fmt::format("{}.{}", pHost->LoopName(), pWhat) : std::string(pWhat);
    Log::Error(fmt::format("Exception in {}: {}", where, what));
}

// ---- Members ----

void PlayerLoop::Register(LoopMember* pMember) {
    pMember->mRegistryIndex = static_cast<int>(sLoop.members.size());
    sLoop.members.push_back(pMember);
}

void PlayerLoop::Unregister(LoopMember* pMember) {
    const int index = pMember->mRegistryIndex;
    if (index < 0 || index >= static_cast<int>(sLoop.members.size())) return;
    // The slot must still hold this very member before it is cleared. It is nulled, not erased, so
    // a pass in progress keeps its positions.
    if (sLoop.members[index] != pMember) return;
    sLoop.members[index] = nullptr;
    pMember->mRegistryIndex = -1;
    ++sLoop.memberHoles;
}

// ---- Routines ----

RoutineHandle PlayerLoop::StartRoutine(Routine pRoutine, LoopMember* pHost) {
    if (!pRoutine) return {};
    // On refusal pRoutine still owns the coroutine and frees it unrun.
    if (pHost && !pHost->canRunRoutines()) {
        Log::Error(fmt::format("Routine not started: {} is inactive or destroyed.", pHost->LoopName()));
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    // Ownership of the coroutine moves to the state, whose destructor frees it.
    state->handle = pRoutine.Release();
    state->host = pHost;
    if (pHost) state->hostAlive = pHost->lifeToken();
    // Listed before its first run, so a StopRoutinesOf or StopAllRoutines called from inside the
    // routine finds it.
    sLoop.routines.push_back(state);
    L::Resume(*state); // runs to its first wait now
    return RoutineHandle(state);
}

// A null pHost matches the routines started without a host.
void PlayerLoop::StopRoutinesOf(const LoopMember* pHost) {
    for (auto& r : sLoop.routines)
        if (r->host == pHost) L::MarkDone(*r);
}

// Only flags the routine. Its locals are destroyed later, when compaction has dropped the state
// and the last RoutineHandle to it is gone.
void PlayerLoop::StopRoutine(RoutineState& pState) { L::MarkDone(pState); }

void PlayerLoop::StopAllRoutines() {
    for (auto& r : sLoop.routines) L::MarkDone(*r);
}

int PlayerLoop::runningRoutineCount() {
    return static_cast<int>(
        std::count_if(sLoop.routines.begin(), sLoop.routines.end(), [](const std::shared_ptr<RoutineState>& r) { return !r->done; }));
}

} // namespace Eng
