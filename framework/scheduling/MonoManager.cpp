/*
 * Gives the framework access to the single MonoAgent and keeps routine handles by name. Init must
 * come first, since it creates the agent that everything else reaches through mMono. Until then
 * subscriptions land on a detached agent, while routines and queued actions are refused with an
 * error line.
 */
#include "framework/scheduling/MonoManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "framework/base/GameConst.h"
#include "framework/base/ModuleEntry.h"

namespace Lorq {

MonoManager* MonoManager::Instance() {
    static MonoManager* sInstance = [] {
        // The hook calls Instance() only when a reset starts, after this initializer has finished;
        // calling it in here would re-enter the initialization.
        ModuleEntry::sOnResetStart = [] { Instance()->Clear(); };
        return new MonoManager(); // lives for the whole process
    }();
    return sInstance;
}

void MonoManager::Init() {
    // The root object lives across scene loads, at the origin.
    auto root = Eng::GameObject::Create(GameConst::kGoName);
    Eng::DontDestroyOnLoad(root.get());
    root->transform()->ResetLocal();
    mMono = root->AddComponent<MonoAgent>();
}

MonoAgent& MonoManager::Agent() {
    if (MonoAgent* agent = mMono.Get()) return *agent;
    // Subscribing before the root object exists has nowhere to go: such lists are never called.
    static MonoAgent sDetached;
    TLogger::Error("Please Call TovlinApp.Init() In Start Function\n");
    return sDetached;
}

// The root object and its agent survive, so new subscriptions work without another Init.
void MonoManager::Clear() {
    if (MonoAgent* agent = mMono.Get()) agent->Clear();
    mCroutineDic.Clear();
}

Eng::RoutineHandle MonoManager::StartCoroutine(Eng::Routine pRoutine, const std::string& pName) {
    MonoAgent* agent = mMono.Get();
    if (!agent) {
        TLogger::Error("Please Call TovlinApp.Init() In Start Function\n");
        return {};
    }
    Eng::RoutineHandle handle = agent->StartCoroutine(std::move(pRoutine));
    AddCroutine(pName, handle);
    return handle;
}

// Routines sharing a name gather in one list, and finished ones stay there until StopByName or
// Clear. An unnamed routine runs but cannot be stopped by name.
void MonoManager::AddCroutine(const std::string& pName, const Eng::RoutineHandle& pHandle) {
    if (pName.empty() || !pHandle) return;
    mCroutineDic[pName].Add(pHandle);
}

void MonoManager::StopByName(const std::string& pName) {
    ExList<Eng::RoutineHandle>* list = mCroutineDic.Find(pName);
    if (!list) return;
    for (const auto& handle : *list) handle.Stop();
    list->Clear();
}

void MonoManager::StopCroutine(const Eng::RoutineHandle& pHandle) { pHandle.Stop(); }

// The action is queued even when the caller is already on the main thread, so it never runs inside
// this call.
void MonoManager::RunInQuarnThread(std::function<void()> pAction, float pDelay) {
    if (MonoAgent* agent = mMono.Get()) agent->DelayCall(std::move(pAction), pDelay);
    else TLogger::Error("RunInQuarnThread: the frame driver does not exist yet.");
}

} // namespace Lorq
