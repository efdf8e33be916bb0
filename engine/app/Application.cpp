#include "engine/app/Application.h"
#include "engine/core/Screen.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <fmt/format.h>
#include <thread>
#include <vector>

#include "engine/assets/UIComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/WallClock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SdlEvents.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/threads/ThreadPool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SceneRenderer.h"

namespace Eng {

int Application::targetFrameRate = 60;

// A fixed wall-clock "now" moves on with the engine's clock, virtual or real.
[[maybe_unused]] const bool kWallClockFollowsEngine = (WallClock::UseRealClock(&Application::RealTimeNow), true);

namespace {

// Kept in a deque and only flagged on removal: a running callback may add or remove callbacks of
// its own phase, and neither may move or destroy the closure that is running.
struct LoopCallback {
    int id;
    std::function<void()> fn;
    bool removed = false;
};

struct EngineState {
    ApplicationOptions options;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool quitRequested = false;
    bool quitDelivered = false;
    int pausedFor = 0; // PauseReason bits
    double virtualNow = 0;
    double lastFrameReal = 0;
    std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();

    std::vector<Component*> components;
    int componentHoles = 0;
    std::vector<std::weak_ptr<Object>> pendingDestroy;
    std::vector<std::weak_ptr<Object>> destroyBatch;
    // Objects destroyed at once stay allocated until the end of the frame: the destruction may
    // come from inside one of their own hooks or routines, which still run on them.
    std::vector<std::shared_ptr<Object>> graveyard;
    std::vector<std::shared_ptr<Object>> graveBatch;

    std::vector<std::shared_ptr<RoutineState>> routines;
    int doneRoutines = 0;

    std::deque<LoopCallback> phases[4];
    int nextCallbackId = 1;
    bool phasesDirty = false;
};

EngineState sEngine;
std::atomic<bool> sPrefsWriting{false};

// Changed preferences are written on a worker, one write at a time; pause and quit write at once.
void FlushPrefsInBackground() {
    if (!PlayerPrefs::isDirty() || sPrefsWriting.exchange(true)) return;
    ThreadPool::Shared().Submit([] {
        PlayerPrefs::Save();
        sPrefsWriting = false;
    });
}

void SavePrefsNow() {
    while (sPrefsWriting.load()) std::this_thread::yield();
    PlayerPrefs::Save();
}
std::vector<std::function<void()>> sStartupHooks;
std::uint64_t sBootId = 0;

void Reserve() {
    sEngine.components.reserve(1024);
    sEngine.pendingDestroy.reserve(256);
    sEngine.destroyBatch.reserve(256);
    sEngine.graveyard.reserve(256);
    sEngine.graveBatch.reserve(256);
    sEngine.routines.reserve(256);
}

} // namespace

struct EngineInternal {
    static void CompactComponents() {
        if (sEngine.componentHoles == 0) return;
        auto& list = sEngine.components;
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            list[out] = list[i];
            list[out]->mRegistryIndex = static_cast<int>(out);
            ++out;
        }
        list.resize(out);
        sEngine.componentHoles = 0;
    }

    static void CompactRoutines() {
        if (sEngine.doneRoutines == 0) return;
        std::erase_if(sEngine.routines, [](const std::shared_ptr<RoutineState>& r) { return r->done && !r->running; });
        sEngine.doneRoutines = 0;
        for (auto& r : sEngine.routines) sEngine.doneRoutines += r->done ? 1 : 0;
    }

    static void MarkDone(RoutineState& pState) {
        if (pState.done) return;
        pState.done = true;
        ++sEngine.doneRoutines;
    }

    static bool HostGone(const RoutineState& pState) {
        if (!pState.host) return false;
        auto alive = pState.hostAlive.lock();
        return !alive || alive->destroyed() || !pState.host->gameObject() || !pState.host->gameObject()->activeInHierarchy();
    }

    static void Resume(RoutineState& pState) {
        pState.handle.promise().wait = WaitKind::None;
        pState.running = true;
        pState.handle.resume();
        pState.running = false;
        if (auto error = pState.handle.promise().error) {
            pState.handle.promise().error = nullptr;
            Application::ReportException("routine", pState.host, error);
            MarkDone(pState);
        } else if (pState.handle.done()) {
            MarkDone(pState);
        }
    }

    // Resumes the routines (started before this pass) whose wait has come due.
    template <class Due>
    static void ResumeRoutines(Due pIsDue) {
        const size_t count = sEngine.routines.size();
        for (size_t i = 0; i < count; ++i) {
            RoutineState* state = sEngine.routines[i].get();
            if (state->done || state->running) continue;
            if (HostGone(*state)) {
                MarkDone(*state);
                continue;
            }
            if (!pIsDue(state->handle.promise())) continue;
            auto keep = sEngine.routines[i]; // the routine may stop itself or start others
            Resume(*state);
        }
    }

    template <class Hook>
    static void ForEachComponent(const char* pWhat, bool pNeedsStarted, Hook pHook) {
        const size_t count = sEngine.components.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = sEngine.components[i];
            if (!c || !c->isActiveAndEnabled()) continue;
            if (pNeedsStarted && !c->mStarted) continue;
            Application::Guard(pWhat, c, [&] { pHook(c); });
        }
    }

    static void RunStarts() {
        // Components added by a Start also start in this pass.
        for (size_t i = 0; i < sEngine.components.size(); ++i) {
            Component* c = sEngine.components[i];
            if (!c || c->mStarted || !c->isActiveAndEnabled()) continue;
            c->mStarted = true;
            Application::Guard("Start", c, [&] { c->Start(); });
        }
    }

    static void RunPhase(LoopPhase pPhase) {
        auto& list = sEngine.phases[static_cast<int>(pPhase)];
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].removed || !list[i].fn) continue;
            Application::Guard("loop callback", nullptr, list[i].fn);
        }
    }

    static void RunDeferredDestruction() {
        while (!sEngine.pendingDestroy.empty()) {
            sEngine.destroyBatch.swap(sEngine.pendingDestroy);
            for (auto& weak : sEngine.destroyBatch)
                if (auto obj = weak.lock()) Application::DestroyNow(obj.get());
            sEngine.destroyBatch.clear();
        }
    }

    static void ReleaseGraveyard() {
        while (!sEngine.graveyard.empty()) {
            sEngine.graveBatch.swap(sEngine.graveyard);
            sEngine.graveBatch.clear(); // a destructor may destroy more: the loop takes those too
        }
    }

    static void TearDown(GameObject* pObj, bool pWasActive);
};

using E = EngineInternal;

// ---- Life of the engine ----

void Application::Boot(const ApplicationOptions& pOptions) {
    Shutdown();
    ++sBootId;
    sEngine.options = pOptions;
    sEngine.quitRequested = sEngine.quitDelivered = false;
    sEngine.pausedFor = 0;
    sEngine.virtualNow = 0;
    sEngine.lastFrameReal = 0;
    sEngine.realStart = std::chrono::steady_clock::now();
    Time::Reset();
    Input::Reset();
    Reserve();
    PlayerPrefs::Open(std::filesystem::path(Paths::persistentDataPath()) / PlayerPrefs::kFileName);
    AudioDevice::SetDefaultKind(pOptions.headless ? AudioDevice::Kind::Null : AudioDevice::Kind::Mixer);
    if (!pOptions.headless) SdlEvents::Start();
    UIComponents::Register();
    AddLoopCallback(LoopPhase::Tween, &Tweens::Step);
    AddLoopCallback(LoopPhase::Render, &SceneRenderer::RenderFrame);
    Renderer::SetFrameDrawer(&SceneRenderer::Render);
    if (!pOptions.headless && pOptions.openWindow) {
        auto window = std::make_unique<WindowRenderer>(pOptions.windowTitle, Screen::width(), Screen::height(), pOptions.windowWidth,
                                                       pOptions.windowHeight);
        if (window->valid()) {
            SdlEvents::SetPointerMapper(&WindowRenderer::WindowToScreen);
            Screen::SetFullScreenBackend(&WindowRenderer::SwitchCurrentFullScreen, &WindowRenderer::CurrentFullScreen);
            Renderer::SetScreen(std::move(window));
            SceneRenderer::SetDrawEveryFrame(true);
        } else {
            Log::Error("Application: no window could be opened; running without one.");
        }
    }
}

void Application::LoadFirstScene(const std::string& pName) {
    SceneManager::LoadScene(pName, LoadSceneMode::Single);
    for (auto& hook : sStartupHooks) Guard("start-up hook", nullptr, hook);
}

void Application::Shutdown() {
    Tweens::KillAll(false);
    StopAllRoutines();
    E::CompactRoutines();
    SceneManager::Reset();
    E::RunDeferredDestruction();
    E::ReleaseGraveyard();
    sEngine.pendingDestroy.clear();
    for (Component* c : sEngine.components)
        if (c) c->mRegistryIndex = -1;
    sEngine.components.clear();
    sEngine.componentHoles = 0;
    for (auto& list : sEngine.phases) list.clear();
    SavePrefsNow();
    PlayerPrefs::Close();
    AudioDevice::Close();
    SceneRenderer::SetDrawEveryFrame(false);
    if (Renderer::hasInstalledScreen()) Renderer::SetScreen(nullptr);
    SdlEvents::SetPointerMapper(nullptr);
    Screen::SetFullScreenBackend(nullptr, nullptr);
    SdlEvents::Stop();
}

double Application::RealTimeNow() {
    if (sEngine.options.virtualClock) return sEngine.virtualNow;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - sEngine.realStart).count();
}

void Application::RunFrame(double pDelta) {
    constexpr double kMaxDelta = 1.0 / 3.0; // a long stall is not replayed as many physics steps
    if (sEngine.options.virtualClock) sEngine.virtualNow += pDelta >= 0 ? pDelta : 1.0 / 60.0;
    const double now = RealTimeNow();
    const double dt = std::min(now - sEngine.lastFrameReal, kMaxDelta);
    sEngine.lastFrameReal = now;

    ++Time::sFrameCount;
    Time::sUnscaledTime = now;
    Time::sUnscaledDeltaTime = static_cast<float>(dt);
    Time::sDeltaTime = static_cast<float>(dt * Time::sTimeScale);
    Time::sTime += Time::sDeltaTime;

    SdlEvents::Pump();
    Input::BeginFrame();
    E::RunPhase(LoopPhase::Input);
    SceneManager::ProcessPending();
    E::RunStarts();

    const double fixed = Time::sFixedDeltaTime;
    while (Time::sFixedTime + fixed <= Time::sTime + 1e-9) {
        Time::sFixedTime += fixed;
        Time::sInFixedStep = true;
        E::ForEachComponent("FixedUpdate", true, [](Component* c) { c->FixedUpdate(); });
        E::RunPhase(LoopPhase::PhysicsStep);
        E::ResumeRoutines([](const Routine::promise_type& p) { return p.wait == WaitKind::FixedUpdate; });
        Time::sInFixedStep = false;
    }

    E::RunStarts();
    E::ForEachComponent("Update", true, [](Component* c) { c->Update(); });
    const double gameNow = Time::sTime, realNow = now;
    E::ResumeRoutines([gameNow, realNow](const Routine::promise_type& p) {
        return p.wait == WaitKind::NextFrame || (p.wait == WaitKind::ScaledSeconds && gameNow >= p.dueTime) ||
            (p.wait == WaitKind::RealSeconds && realNow >= p.dueTime);
    });
    E::ForEachComponent("LateUpdate", true, [](Component* c) { c->LateUpdate(); });
    E::RunPhase(LoopPhase::Tween);
    E::RunPhase(LoopPhase::Render);
    E::ResumeRoutines([](const Routine::promise_type& p) { return p.wait == WaitKind::EndOfFrame; });

    if (sEngine.quitRequested && !sEngine.quitDelivered) {
        sEngine.quitDelivered = true;
        E::ForEachComponent("OnApplicationQuit", false, [](Component* c) { c->OnApplicationQuit(); });
        SavePrefsNow();
    }
    E::RunDeferredDestruction();
    E::ReleaseGraveyard();
    E::CompactComponents();
    E::CompactRoutines();
    FlushPrefsInBackground();
    if (sEngine.phasesDirty) {
        for (auto& list : sEngine.phases) std::erase_if(list, [](const LoopCallback& c) { return c.removed; });
        sEngine.phasesDirty = false;
    }
}

std::int64_t Application::Run(std::int64_t pMaxFrames) {
    std::int64_t frames = 0;
    auto next = std::chrono::steady_clock::now();
    while (!sEngine.quitDelivered && (pMaxFrames <= 0 || frames < pMaxFrames)) {
        RunFrame();
        ++frames;
        if (!sEngine.options.virtualClock && targetFrameRate > 0) {
            next += std::chrono::microseconds(1000000 / targetFrameRate);
            std::this_thread::sleep_until(next);
        }
    }
    return frames;
}

void Application::Quit() { sEngine.quitRequested = true; }
bool Application::isQuitting() { return sEngine.quitRequested; }

void Application::SetPaused(bool pPaused, PauseReason pReason) {
    const bool was = sEngine.pausedFor != 0;
    if (pPaused) sEngine.pausedFor |= static_cast<int>(pReason);
    else sEngine.pausedFor &= ~static_cast<int>(pReason);
    if ((sEngine.pausedFor != 0) == was) return;
    E::ForEachComponent("OnApplicationPause", false, [pPaused](Component* c) { c->OnApplicationPause(pPaused); });
    if (pPaused) SavePrefsNow();
}
bool Application::isPaused() { return sEngine.pausedFor != 0; }
bool Application::isPausedFor(PauseReason pReason) { return (sEngine.pausedFor & static_cast<int>(pReason)) != 0; }

std::uint64_t Application::bootId() { return sBootId; }
bool Application::isHeadless() { return sEngine.options.headless; }
bool Application::usesVirtualClock() { return sEngine.options.virtualClock; }
RuntimePlatform Application::platform() { return sEngine.platform; }
void Application::SetPlatform(RuntimePlatform pPlatform) { sEngine.platform = pPlatform; }

void Application::AddStartupHook(std::function<void()> pHook) { sStartupHooks.push_back(std::move(pHook)); }
void Application::ClearStartupHooks() { sStartupHooks.clear(); }

int Application::AddLoopCallback(LoopPhase pPhase, std::function<void()> pCallback) {
    const int id = sEngine.nextCallbackId++;
    sEngine.phases[static_cast<int>(pPhase)].push_back({id, std::move(pCallback)});
    return id;
}

void Application::RemoveLoopCallback(int pId) {
    for (auto& list : sEngine.phases)
        for (auto& callback : list)
            if (callback.id == pId) {
                callback.removed = true; // it may be running: the slot is erased at the end of the frame
                sEngine.phasesDirty = true;
                return;
            }
}

bool Application::HasLoopCallback(int pId) {
    for (const auto& list : sEngine.phases)
        for (const auto& callback : list)
            if (callback.id == pId) return !callback.removed;
    return false;
}

void Application::ReportException(const char* pWhat, const Component* pHost, std::exception_ptr pError) {
    std::string what;
    try {
        std::rethrow_exception(pError);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown exception";
    }
    const std::string where = pHost
        ? fmt::format("{} ({}).{}", pHost->TypeName(), pHost->gameObject() ? pHost->gameObject()->name : "", pWhat)
        : std::string(pWhat);
    Log::Error(fmt::format("Exception in {}: {}", where, what));
}

// ---- Components ----

void Application::RegisterComponent(Component* pComponent) {
    pComponent->mRegistryIndex = static_cast<int>(sEngine.components.size());
    sEngine.components.push_back(pComponent);
}

void Application::UnregisterComponent(Component* pComponent) {
    const int index = pComponent->mRegistryIndex;
    if (index < 0 || index >= static_cast<int>(sEngine.components.size())) return;
    if (sEngine.components[index] != pComponent) return;
    sEngine.components[index] = nullptr;
    pComponent->mRegistryIndex = -1;
    ++sEngine.componentHoles;
}

// ---- Destruction ----

void Application::QueueDestroy(Object* pObj) {
    if (!pObj || pObj->destroyed()) return;
    sEngine.pendingDestroy.push_back(pObj->weak_from_this());
}

void EngineInternal::TearDown(GameObject* pObj, bool pWasActive) {
    pObj->mDestroyed = true;
    // By index with a strong reference: OnDisable and OnDestroy may add or destroy components.
    for (size_t i = 0; i < pObj->components().size(); ++i) {
        auto c = pObj->components()[i];
        if (c->destroyed()) continue;
        if (pWasActive && c->mEnabledCalled) {
            c->mEnabledCalled = false;
            Application::Guard("OnDisable", c.get(), [&] { c->OnDisable(); });
        }
        if (c->mAwoken) Application::Guard("OnDestroy", c.get(), [&] { c->OnDestroy(); });
        c->mDestroyed = true;
        Application::StopRoutinesOf(c.get());
        Application::UnregisterComponent(c.get());
    }
    Transform* t = pObj->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        E::TearDown(child, pWasActive && child->activeSelf());
    }
}

void Application::DestroyNow(Object* pObj) {
    if (!pObj || pObj->destroyed()) return;
    auto keep = pObj->shared_from_this();
    if (auto* go = dynamic_cast<GameObject*>(pObj)) {
        E::TearDown(go, go->activeInHierarchy());
        auto& owner = go->transform()->OwnerList();
        std::erase_if(owner, [go](const std::shared_ptr<GameObject>& o) { return o.get() == go; });
        go->transform()->mParent = nullptr;
        sEngine.graveyard.push_back(std::move(keep));
        return;
    }
    auto* c = static_cast<Component*>(pObj);
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject.");
        return;
    }
    GameObject* go = c->gameObject();
    if (c->mEnabledCalled) {
        c->mEnabledCalled = false;
        Guard("OnDisable", c, [&] { c->OnDisable(); });
    }
    if (c->mAwoken) Guard("OnDestroy", c, [&] { c->OnDestroy(); });
    c->mDestroyed = true;
    StopRoutinesOf(c);
    UnregisterComponent(c);
    if (go) go->RemoveComponent(c);
    sEngine.graveyard.push_back(std::move(keep));
}

void Destroy(Object* pObj) { Application::QueueDestroy(pObj); }
void DestroyImmediate(Object* pObj) { Application::DestroyNow(pObj); }

// ---- Routines ----

RoutineHandle Application::StartRoutine(Routine pRoutine, Component* pHost) {
    if (!pRoutine) return {};
    if (pHost && (!IsAlive(pHost) || !pHost->gameObject() || !pHost->gameObject()->activeInHierarchy())) {
        Log::Error(fmt::format("Routine not started: {} is inactive or destroyed.", pHost->TypeName()));
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = pRoutine.Release();
    state->host = pHost;
    if (pHost) state->hostAlive = pHost->weak_from_this();
    sEngine.routines.push_back(state);
    E::Resume(*state); // runs to its first wait now
    return RoutineHandle(state);
}

void Application::StopRoutinesOf(const Component* pHost) {
    for (auto& r : sEngine.routines)
        if (r->host == pHost) E::MarkDone(*r);
}

void Application::StopRoutine(RoutineState& pState) { E::MarkDone(pState); }

void Application::StopAllRoutines() {
    for (auto& r : sEngine.routines) E::MarkDone(*r);
}

int Application::runningRoutineCount() {
    return static_cast<int>(
        std::count_if(sEngine.routines.begin(), sEngine.routines.end(), [](const std::shared_ptr<RoutineState>& r) { return !r->done; }));
}

} // namespace Eng
