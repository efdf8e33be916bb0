/*
 * Keeps the loaded scenes and runs builders to fill new ones. LoadScene does its work at once; the
 * async calls queue an operation that ProcessPending carries out in a later frame through the same
 * LoadScene and UnloadNow, then completes. While a builder runs, its scene is the target for new
 * objects; otherwise the active scene is. All state sits in one static struct without a lock.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "engine/core/Destruction.h"
#include "engine/core/GameObject.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"

namespace Eng {

namespace {
struct PendingOp {
    std::shared_ptr<SceneOperation> op;
    std::string name;
    LoadSceneMode mode;
    bool unload;
    std::int64_t queuedFrame;
};

struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    // Owns the scenes. They are held by pointer so that a Scene keeps its address when the list
    // grows; active and loading refer to it by that address.
    std::vector<std::unique_ptr<Scene>> loaded;
    std::unique_ptr<Scene> kept;
    Scene* active = nullptr;
    Scene* loading = nullptr;
    std::vector<PendingOp> pending;
    std::vector<std::function<void(Scene&, LoadSceneMode)>> loadedCallbacks;
    int nextHandle = 1;
} sScenes;

Scene* NewScene(const std::string& pName);
} // namespace

namespace detail {
Scene* KeptObjectsScene() {
    // Made on first use and kept out of the loaded list, so single loads, sceneCount and name
    // lookups pass it by.
    if (!sScenes.kept) sScenes.kept = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return sScenes.kept.get();
}

Scene* TargetSceneForNewObjects() {
    if (sScenes.loading) return sScenes.loading;
    if (sScenes.active) return sScenes.active;
    return NewScene("Untitled");
}
} // namespace detail

void SceneOperation::OnCompleted(std::function<void(SceneOperation&)> pCallback) {
    if (!pCallback) return;
    if (mDone) pCallback(*this);
    else mCallbacks.push_back(std::move(pCallback));
}

void SceneOperation::Complete(bool pSucceeded) {
    mSucceeded = pSucceeded;
    mDone = true;
    // Moved out first: mDone is already set, so a callback that calls OnCompleted again runs the
    // new one at once and does not touch the list being walked.
    auto callbacks = std::move(mCallbacks);
    mCallbacks.clear();
    for (auto& cb : callbacks) PlayerLoop::Guard("scene operation completed", nullptr, [&] { cb(*this); });
}

namespace {
Scene* NewScene(const std::string& pName) {
    auto scene = std::make_unique<Scene>(pName, sScenes.nextHandle++);
    Scene* raw = scene.get();
    sScenes.loaded.push_back(std::move(scene));
    if (!sScenes.active) sScenes.active = raw;
    return raw;
}
} // namespace

void SceneManager::RegisterScene(const std::string& pName, Builder pBuilder) { sScenes.builders[pName] = std::move(pBuilder); }

bool SceneManager::HasScene(const std::string& pName) { return sScenes.builders.count(pName) != 0; }

void SceneManager::UnregisterScene(const std::string& pName) { sScenes.builders.erase(pName); }

Scene* SceneManager::LoadScene(const std::string& pName, LoadSceneMode pMode) {
    auto it = sScenes.builders.find(pName);
    // Checked before anything is unloaded, so an unknown name leaves the loaded scenes as they
    // are.
    if (it == sScenes.builders.end()) {
        Log::Error("Scene '" + pName + "' couldn't be loaded: it is not registered.");
        return nullptr;
    }
    if (pMode == LoadSceneMode::Single) {
        while (!sScenes.loaded.empty()) UnloadNow(sScenes.loaded.back().get());
    }
    Scene* scene = NewScene(pName);
    if (pMode == LoadSceneMode::Single) sScenes.active = scene;
    // A builder may itself load a scene; putting the old value back afterwards lets the outer
    // builder's later objects go to its own scene again.
    Scene* previousLoading = sScenes.loading;
    sScenes.loading = scene;
    Builder builder = it->second; // a builder may register scenes
    bool built = true;
    PlayerLoop::Guard("scene builder", nullptr, [&] {
        try {
            builder(*scene);
        } catch (...) {
            // Set here and thrown on, so Guard still gets the exception while the code below
            // learns that the build failed.
            built = false;
            throw;
        }
    });
    sScenes.loading = previousLoading;
    if (!built) {
        // A scene whose builder failed does not count as loaded: what it built so far goes.
        Log::Error("Scene '" + pName + "' couldn't be loaded: its builder failed.");
        UnloadNow(scene);
        return nullptr;
    }
    scene->mLoaded = true;
    // A copy, since a callback may add another; that one is first called for the next load.
    auto callbacks = sScenes.loadedCallbacks;
    for (auto& cb : callbacks) PlayerLoop::Guard("sceneLoaded", nullptr, [&] { cb(*scene, pMode); });
    return scene;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& pName, LoadSceneMode pMode) {
    if (!HasScene(pName)) {
        Log::Error("Scene '" + pName + "' couldn't be loaded: it is not registered.");
        return nullptr;
    }
    auto op = std::make_shared<SceneOperation>();
    // The builder is looked up again when the load runs, so a scene unregistered meanwhile ends
    // the operation with succeeded() false.
    sScenes.pending.push_back({op, pName, pMode, false, Time::frameCount()});
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& pName) {
    if (!GetSceneByName(pName)) {
        Log::Error("Scene '" + pName + "' couldn't be unloaded: it is not loaded.");
        return nullptr;
    }
    auto op = std::make_shared<SceneOperation>();
    sScenes.pending.push_back({op, pName, LoadSceneMode::Additive, true, Time::frameCount()});
    return op;
}

void SceneManager::ProcessPending() {
    if (sScenes.pending.empty()) return;
    const std::int64_t frame = Time::frameCount();
    std::vector<PendingOp> due;
    std::erase_if(sScenes.pending, [&](PendingOp& p) {
        // An operation queued in frame 10 waits until the count is 11, even if this runs again in
        // frame 10.
        if (p.queuedFrame >= frame) return false;
        due.push_back(std::move(p));
        return true;
    });
    // The due ones are off the pending list by now, so a callback can queue more without
    // disturbing this loop.
    for (PendingOp& p : due) {
        bool succeeded = false;
        if (p.unload) {
            if (Scene* s = GetSceneByName(p.name)) {
                UnloadNow(s);
                succeeded = true;
            }
        } else {
            succeeded = LoadScene(p.name, p.mode) != nullptr;
        }
        p.op->Complete(succeeded);
    }
}

void SceneManager::UnloadNow(Scene* pScene) {
    auto roots = pScene->mRoots; // destruction edits the list
    for (auto& root : roots) Destruction::Now(root.get());
    pScene->mRoots.clear();
    pScene->mLoaded = false;
    auto it = std::find_if(sScenes.loaded.begin(), sScenes.loaded.end(),
                           [pScene](const std::unique_ptr<Scene>& s) { return s.get() == pScene; });
    if (it == sScenes.loaded.end()) return;
    // Keeps the scene alive until return, so it goes only after the list and the active pointer no
    // longer refer to it.
    auto keep = std::move(*it);
    sScenes.loaded.erase(it);
    if (sScenes.active == pScene) sScenes.active = sScenes.loaded.empty() ? nullptr : sScenes.loaded.front().get();
}

Scene* SceneManager::GetActiveScene() { return sScenes.active; }

bool SceneManager::SetActiveScene(Scene* pScene) {
    // Only a loaded scene can be made active: null and the kept-objects scene are refused.
    for (auto& s : sScenes.loaded)
        if (s.get() == pScene) {
            sScenes.active = pScene;
            return true;
        }
    return false;
}

Scene* SceneManager::GetSceneByName(const std::string& pName) {
    for (auto& s : sScenes.loaded)
        if (s->mName == pName) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(sScenes.loaded.size()); }

Scene* SceneManager::GetSceneAt(int pIndex) {
    if (pIndex < 0 || pIndex >= sceneCount()) return nullptr;
    return sScenes.loaded[pIndex].get();
}

Scene* SceneManager::dontDestroyOnLoadScene() {
    Scene* kept = detail::KeptObjectsScene();
    kept->mLoaded = true;
    return kept;
}

void SceneManager::AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> pCallback) {
    sScenes.loadedCallbacks.push_back(std::move(pCallback));
}

void SceneManager::Reset() {
    while (!sScenes.loaded.empty()) UnloadNow(sScenes.loaded.back().get());
    if (sScenes.kept) {
        auto roots = sScenes.kept->mRoots;
        for (auto& root : roots) Destruction::Now(root.get());
        sScenes.kept.reset();
    }
    sScenes.builders.clear();
    // Dropped operations are not completed, so their callbacks do not run. The handle counter is
    // not set back, so later scenes go on from the old numbers.
    sScenes.pending.clear();
    sScenes.loadedCallbacks.clear();
    sScenes.active = nullptr;
    sScenes.loading = nullptr;
}

} // namespace Eng
