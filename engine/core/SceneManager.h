#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace Eng {

class GameObject;
void DontDestroyOnLoad(GameObject* pObj);

enum class LoadSceneMode { Single, Additive };

// A scene load or unload in flight; done in a later frame.
class SceneOperation {
public:
    bool isDone() const { return mDone; }
    // Done and did what it was asked: false when the scene's builder failed (nothing of it stays
    // loaded) or the scene to unload was gone by then.
    bool succeeded() const { return mDone && mSucceeded; }
    float progress() const { return mDone ? 1.0f : 0.0f; }
    // Called once when done (at once if it already is).
    void OnCompleted(std::function<void(SceneOperation&)> pCallback);

private:
    friend class SceneManager;
    void Complete(bool pSucceeded = true);

    bool mDone = false;
    bool mSucceeded = false;
    std::vector<std::function<void(SceneOperation&)>> mCallbacks;
};

// Scenes by name. A scene is registered with a builder that creates its objects; loading runs
// the builder into a fresh scene. Single loads destroy every loaded scene except the one kept
// for objects marked DontDestroyOnLoad.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(const std::string& pName, Builder pBuilder);
    static bool HasScene(const std::string& pName);
    // Forgets a registration; loaded scenes of that name stay.
    static void UnregisterScene(const std::string& pName);

    // Loads now (the scene's objects exist on return).
    static Scene* LoadScene(const std::string& pName, LoadSceneMode pMode = LoadSceneMode::Single);
    // Loads at the start of a later frame; null for an unknown scene.
    static std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& pName, LoadSceneMode pMode = LoadSceneMode::Single);
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& pName);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* pScene);
    static Scene* GetSceneByName(const std::string& pName);
    static int sceneCount(); // loaded scenes, without the kept-objects scene
    static Scene* GetSceneAt(int pIndex);
    static Scene* dontDestroyOnLoadScene();

    // Called after each load, with the scene and the mode.
    static void AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> pCallback);

    // Runs the loads and unloads that came due; the Application calls it once a frame.
    static void ProcessPending();
    // Forgets every scene, registration and callback.
    static void Reset();

private:
    friend class GameObject;
    static void UnloadNow(Scene* pScene);
};

} // namespace Eng
