/*
 * Checks that objects, components and routines can be destroyed, added or replaced from inside the
 * engine's own calls. Probe components write each hook into a journal and run one action from a
 * chosen hook; the table of cases then compares how often the entries appear. The later tests
 * follow coroutines and a component that outlive, or try to outlive, their object. Shared pointers
 * held by a test keep things alive, so many cases drop theirs before the engine runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/Routine.h"
#include "support/EngineHost.h"

using namespace Eng;
using LorqTest::EngineHost;

namespace {

// Records its hooks into a shared journal and runs an optional action from a chosen hook.
struct Probe : Component {
    // Stays null until the test sets it. On an active object AddComponent runs Awake and OnEnable
    // before that, so those calls go unrecorded and the cases do not expect them.
    std::vector<std::string>* journal = nullptr;
    std::string id;
    std::string actIn; // hook name that runs `act`
    std::function<void(Probe&)> act;
    int touched = 0; // written after `act`, so a freed probe shows up under ASan

    // Writes the entry first and acts afterwards, so the journal shows the hook even if the action
    // destroys the object.
    void Note(const char* pHook) {
        if (journal) journal->push_back(id + "." + pHook);
        if (act && actIn == pHook) {
            // Moved into a local, so the function being run does not live inside a probe that it
            // may itself destroy.
            auto run = std::move(act);
            run(*this);
            ++touched;
        }
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Counts exact matches, so a hook that ran twice shows as 2 and one that was skipped as 0.
int Count(const std::vector<std::string>& pJournal, const std::string& pEntry) {
    return static_cast<int>(std::count(pJournal.begin(), pJournal.end(), pEntry));
}

} // namespace

// Each case changes the scene graph from inside a hook; the hooks that follow must run once each
// and nothing may touch freed memory (run under ASan).
TEST(ObjectLifetime, SceneChangesFromInsideHooks) {
    struct Case {
        const char* name;
        std::function<void(EngineHost&, std::vector<std::string>&)> run;
        // Only the entries listed here are compared; other hooks may appear in the journal without
        // failing the case.
        std::vector<std::pair<std::string, int>> expected; // journal entry -> times
    };
    const std::vector<Case> cases = {
        {"a component added by a sibling's OnEnable is enabled once",
         [](EngineHost&, std::vector<std::string>& j) {
             auto go = GameObject::Create("go");
             // Inactive while the probe is set up, so that its first OnEnable comes from
             // SetActive(true), with the journal and action already in place.
             go->SetActive(false);
             auto a = go->AddComponent<Probe>();
             a->journal = &j, a->id = "a", a->actIn = "OnEnable";
             a->act = [&j](Probe& p) {
                 // Made by hand and then attached, so its journal is set before Awake runs.
                 // SetActive is still going through the components at that point and must not
                 // enable the newcomer a second time.
                 auto b = std::make_shared<Probe>();
                 b->journal = &j, b->id = "b";
                 p.gameObject()->AttachComponent(b); // on an active object: Awake and OnEnable now
             };
             go->SetActive(true);
             go->SetActive(false);
         },
         {{"a.OnEnable", 1}, {"b.Awake", 1}, {"b.OnEnable", 1}, {"b.OnDisable", 1}}},
        {"a component that destroys its own object in Update",
         [](EngineHost& host, std::vector<std::string>& j) {
             auto go = GameObject::Create("go");
             auto a = go->AddComponent<Probe>();
             a->journal = &j, a->id = "a", a->actIn = "Update";
             a->act = [](Probe& p) { DestroyImmediate(p.gameObject()); };
             // With the test's pointers gone, only the engine keeps the object alive while Update
             // destroys it.
             a.reset();
             go.reset();
             // The second frame shows that Update is not called again on the destroyed component.
             host.Frame(2);
         },
         {{"a.Update", 1}, {"a.OnDisable", 1}, {"a.OnDestroy", 1}}},
        {"a child destroyed by its own OnDisable while the parent is deactivated",
         [](EngineHost&, std::vector<std::string>& j) {
             auto parent = GameObject::Create("parent");
             auto child = GameObject::Create("child", parent->transform());
             auto a = child->AddComponent<Probe>();
             a->journal = &j, a->id = "a", a->actIn = "OnDisable";
             // Destroying the child would normally disable it first, but it is already inside
             // OnDisable, so the hook must not run again. The parent also loses a child while it
             // is passing the change down.
             a->act = [](Probe& p) { DestroyImmediate(p.gameObject()); };
             a.reset();
             child.reset();
             parent->SetActive(false);
             EXPECT_EQ(parent->transform()->childCount(), 0);
         },
         {{"a.OnDisable", 1}, {"a.OnDestroy", 1}}},
        {"OnDestroy adds components to the object being destroyed",
         [](EngineHost&, std::vector<std::string>& j) {
             auto go = GameObject::Create("go");
             auto a = go->AddComponent<Probe>();
             a->journal = &j, a->id = "a", a->actIn = "OnDestroy";
             a->act = [](Probe& p) {
                 // Sixteen adds come while the object's components are being destroyed, and "b"
                 // must still get its OnDestroy exactly once. The new probes have no journal and
                 // so leave no entries.
                 for (int i = 0; i < 16; ++i) p.gameObject()->AddComponent<Probe>();
             };
             auto b = go->AddComponent<Probe>();
             b->journal = &j, b->id = "b";
             DestroyImmediate(go.get());
         },
         {{"a.OnDestroy", 1}, {"b.OnDestroy", 1}}},
        {"a component that loads a single scene over its own scene in Update",
         [](EngineHost& host, std::vector<std::string>& j) {
             SceneManager::RegisterScene("next", [](Scene&) { GameObject::Create("fresh"); });
             SceneManager::RegisterScene("first", [&j](Scene&) {
                 auto a = GameObject::Create("loader")->AddComponent<Probe>();
                 a->journal = &j, a->id = "a", a->actIn = "Update";
                 // Without a mode, LoadScene replaces the current scene, including the object
                 // whose Update is making the call.
                 a->act = [](Probe&) { SceneManager::LoadScene("next"); };
             });
             SceneManager::LoadScene("first");
             host.Frame(2);
             EXPECT_NE(GameObject::Find("fresh"), nullptr);
             EXPECT_EQ(GameObject::Find("loader"), nullptr);
         },
         {{"a.Update", 1}, {"a.OnDestroy", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> journal; // outlives the host: its shutdown still runs OnDestroy hooks
        EngineHost host;
        c.run(host, journal);
        // One more frame lets anything put off to the end of a frame finish. The counts are taken
        // before the host shuts down, so hooks from the shutdown are not among them.
        host.Frame();
        for (const auto& [entry, times] : c.expected) EXPECT_EQ(Count(journal, entry), times) << entry;
    }
}

namespace {
struct Host : Component {
    int* steps = nullptr;
    // Never returns by itself, so it ends only when the engine stops it. Each step goes through
    // the component's memory to reach the counter.
    Routine Fly() {
        for (;;) {
            ++*steps;
            co_await WaitForNextFrame{};
        }
    }
    Routine DestroyHostThenGoOn() {
        co_await WaitForNextFrame{};
        DestroyImmediate(gameObject());
        ++*steps; // the host's memory must still be there for the rest of this step
        co_await WaitForNextFrame{};
        ++*steps; // never reached: the routine went with its host
    }
};
} // namespace

TEST(ObjectLifetime, RoutinesEndWithTheirHost) {
    EngineHost host;
    int steps = 0, selfSteps = 0;
    auto go = GameObject::Create("go");
    auto h = go->AddComponent<Host>();
    h->steps = &steps;
    RoutineHandle fly = h->StartCoroutine(h->Fly());
    auto other = GameObject::Create("other")->AddComponent<Host>();
    other->steps = &selfSteps;
    other->StartCoroutine(other->DestroyHostThenGoOn());
    // The engine now holds the object alone, so DestroyImmediate inside the routine lets go of the
    // last owner while the routine is still running.
    other.reset();
    host.Frame(2);
    // StartCoroutine runs the routine at once up to its first wait, which counts 1, and two frames
    // bring it to 3.
    EXPECT_EQ(steps, 3);
    Destroy(go.get()); // the parent goes at the end of the frame: the routine is stopped with it
    h.reset();
    go.reset();
    host.Frame(3);
    EXPECT_FALSE(fly.isRunning());
    // Destroy waits for the end of the frame, so the first of the three frames still runs a step,
    // from 3 to 4, and the other two add nothing.
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(selfSteps, 1);
    EXPECT_EQ(GameObject::Find("other"), nullptr);
}

TEST(ObjectLifetime, AComponentHeldPastItsObjectSeesNoObject) {
    LorqTest::EngineHost host;
    struct Plain : Eng::Component {};
    std::shared_ptr<Eng::Component> kept;
    {
        auto go = Eng::GameObject::Create("short-lived");
        // This pointer keeps the component's memory but not its object, so the link back must be
        // cleared when the object goes.
        kept = go->AddComponent<Plain>();
        Eng::Destroy(go.get());
    }
    // Destroy only marks the object, so a frame has to end before the link can be checked.
    host.Frame(2);
    EXPECT_EQ(kept->gameObject(), nullptr);
    EXPECT_EQ(kept->transform(), nullptr);
    EXPECT_FALSE(kept->isActiveAndEnabled());
}
