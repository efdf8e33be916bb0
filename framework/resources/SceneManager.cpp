/*
 * Runs scene and map loads on top of the engine's scene operations. A map passes through
 * LoadMapAsync, which requests its bundle, OnSceneLoaded, which starts the additive scene load,
 * and MapLoaded, which finishes it; FailMap is the exit when the scene is missing or does not
 * load. mCurLoadData, mMapFailed and mLoadSerial describe the one map in flight, and an
 * asynchronous answer counts only while the manager lives and its serial is current. Plain scene
 * callbacks wait for a late pass, whereas map callbacks run directly.
 */
#include "framework/resources/SceneManager.h"

#include "framework/app/ModuleHub.h"
#include "framework/base/TLogger.h"
#include "framework/resources/AssetManager.h"
#include "framework/scheduling/TimerManager.h"

namespace Lorq {

void SceneManager::OnEvent(ModuleState pState) {
    if (pState == ModuleState::Dispose) Clear();
}

// Raising the serial is what silences answers still on their way: they carry the old number and no
// longer match.
void SceneManager::Clear() {
    mCurLoadData.Clear();
    mMapFailed = nullptr;
    ++mLoadSerial;
}

void SceneManager::InNextLatePass(std::function<void()> pCall) { ModuleHub::Timer()->WaitLateUpdate(1, std::move(pCall)); }

void SceneManager::LoadSceneAsync(const std::string& pName, Eng::LoadSceneMode pMode, NameCallback pCallback) {
    auto life = mLife.Watch();
    auto answer = [this, life, pName, cb = std::move(pCallback)]() {
        if (life.expired()) return;
        // The inner function captures the name and callback but not this, so it can still run if
        // the manager is destroyed before the late pass.
        InNextLatePass([pName, cb] {
            if (cb) cb(pName);
        });
    };
    std::shared_ptr<Eng::SceneOperation> op = Eng::SceneManager::LoadSceneAsync(pName, pMode);
    if (op) op->OnCompleted([answer](Eng::SceneOperation&) { answer(); });
    else answer();
}

void SceneManager::UnloadSceneAsync(const std::string& pName, Callback pComplete) {
    auto life = mLife.Watch();
    auto answer = [this, life, cb = std::move(pComplete)]() {
        if (life.expired()) return;
        InNextLatePass([cb] {
            if (cb) cb();
        });
    };
    std::shared_ptr<Eng::SceneOperation> op = Eng::SceneManager::UnloadSceneAsync(pName);
    if (op) op->OnCompleted([answer](Eng::SceneOperation&) { answer(); });
    else answer();
}

void SceneManager::LoadMapAsync(const std::string& pName, Callback pComplete, FailCallback pFailed) {
    if (mCurLoadData.isLoading()) return;
    if (pName.empty()) {
        TLogger::Error("Load Map Error: Name Is NULL");
        return;
    }
    // The state is set before the request because OnSceneLoaded reads it. If map A starts with
    // serial 5, Clear makes it 6 and map B takes 7, so A's late answer, still carrying 5, is
    // ignored.
    mCurLoadData.Set(pName, std::move(pComplete));
    mMapFailed = std::move(pFailed);
    const int serial = ++mLoadSerial;
    auto life = mLife.Watch();
    ModuleHub::Asset()->LoadAsset(AssetSubType::Map, pName, pName, [this, life, serial](IAssestResponse* pResponse) {
        if (!life.expired() && serial == mLoadSerial) OnSceneLoaded(pResponse);
    });
}

// The message is logged first because Clear wipes the map's name, and the callback is moved out
// first because Clear would drop it.
void SceneManager::FailMap(const std::string& pWhy) {
    TLogger::Error("Load Map Error: " + mCurLoadData.name + ": " + pWhy);
    FailCallback failed = std::move(mMapFailed);
    Clear();
    if (failed) failed(pWhy); // after Clear: it may start the next map load
}

void SceneManager::OnSceneLoaded(IAssestResponse*) {
    if (!mCurLoadData.isLoading()) return;
    const std::string name = mCurLoadData.name;
    // An open map bundle registers its scene with the engine; no scene means no bundle or no map.
    if (!Eng::SceneManager::HasScene(name)) {
        FailMap("its bundle could not be opened or holds no scene of that name");
        return;
    }
    std::shared_ptr<Eng::SceneOperation> op = Eng::SceneManager::LoadSceneAsync(name, Eng::LoadSceneMode::Additive);
    if (!op) {
        FailMap("the engine did not load it");
        return;
    }
    const int serial = mLoadSerial;
    auto life = mLife.Watch();
    op->OnCompleted([this, life, serial](Eng::SceneOperation& pOp) {
        if (!life.expired() && serial == mLoadSerial) MapLoaded(&pOp);
    });
}

void SceneManager::MapLoaded(Eng::SceneOperation* pOp) {
    if (!mCurLoadData.isLoading()) return;
    if (!pOp->succeeded() || !Eng::SceneManager::GetSceneByName(mCurLoadData.name)) {
        FailMap("the scene did not load");
        return;
    }
    // Dropped before Finish, whose callback may start the next map load and store a failure
    // callback of its own.
    mMapFailed = nullptr;
    mCurLoadData.Finish();
}

void SceneManager::UnloadMapAsync(const std::string& pName, Callback pComplete) {
    ModuleHub::Asset()->DelBundle(AssetSubType::Map, pName);
    UnloadSceneAsync(pName, std::move(pComplete));
}

} // namespace Lorq
