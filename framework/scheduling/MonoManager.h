#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/loop/Routine.h"
#include "framework/base/ExDictionary.h"
#include "framework/base/ExList.h"
#include "framework/base/TLogger.h"
#include "framework/scheduling/MonoAgent.h"

namespace Lorq {

// The owner of the frame driver: the framework's subscribers, routines by name, components on the
// root object, and the queue that hands actions to the main thread. Not a module: it lives for
// the whole process and a registry reset only clears it.
class MonoManager {
public:
    // The process's frame driver, created on first use. It empties itself when a registry reset
    // starts (ModuleEntry calls back through the hook it installs).
    static MonoManager* Instance();

    // Creates the root object "[Velqor]" (kept across scene loads) with its MonoAgent.
    void Init();
    void Clear();

    MonoAgent* mono() const { return mMono.Get(); }

    // The agent's callback lists, to subscribe and unsubscribe.
    TvGameAction<>& update() { return Agent().update; }
    TvGameAction<>& fixedUpdate() { return Agent().fixedUpdate; }
    TvGameAction<>& lateUpdate() { return Agent().lateUpdate; }
    TvGameAction<bool>& applicationPause() { return Agent().applicationPause; }
    TvGameAction<>& applicationQuit() { return Agent().applicationQuit; }

    template <class T>
    std::shared_ptr<T> AddComponent() {
        MonoAgent* agent = mMono.Get();
        if (!agent) {
            TLogger::Error("Please Call TovlinApp.Init() In Start Function\n");
            return nullptr;
        }
        return agent->gameObject()->template AddComponent<T>();
    }

    Eng::RoutineHandle StartCoroutine(Eng::Routine pRoutine, const std::string& pName = "");
    void AddCroutine(const std::string& pName, const Eng::RoutineHandle& pHandle);
    void StopByName(const std::string& pName);
    void StopCroutine(const std::string& pName) { StopByName(pName); }
    void StopCroutine(const Eng::RoutineHandle& pHandle);

    void RunInQuarnThread(std::function<void()> pAction, float pDelay);

    ExDictionary<std::string, ExList<Eng::RoutineHandle>> mCroutineDic;

private:
    MonoAgent& Agent();

    Eng::Handle<MonoAgent> mMono;
};

} // namespace Lorq
