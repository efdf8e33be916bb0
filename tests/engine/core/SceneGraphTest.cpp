/*
 * Exercises the scene graph: transform maths through parents, sibling order, activity, scene
 * loading, copying of object trees and the camera's screen mapping. Each test starts its own
 * EngineHost before it creates objects, so the tests do not see each other's scenes.
 * GameObject::Find serves as the probe for what is alive and active. Plain scene loads take effect
 * before the call returns, while the asynchronous ones need host.Frame() to finish.
 */
#include <gtest/gtest.h>

#include "support/NearAsserts.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "support/EngineHost.h"

using namespace Eng;
using LorqTest::EngineHost;
using LorqTest::EngineHostOptions;

using LorqTest::ExpectNear;

namespace {
EngineHostOptions EngineOnly() { return {}; }
} // namespace

TEST(Transform, WorldAndLocalSpaceThroughParents) {
    EngineHost host(EngineOnly());
    auto parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    auto child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});

    // Scale comes first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), then (0, 2,
    // 0), then (10, 2, 0).
    ExpectNear(child->transform()->position(), {10, 2, 0}); // scaled by 2, turned a quarter
    ExpectNear(child->transform()->lossyScale(), {2, 2, 1});
    EXPECT_NEAR(child->transform()->eulerAngles().z, 90, 1e-3);

    // Setting a world position runs the same steps backwards: (10, 4, 0) less the parent's (10, 0,
    // 0) is (0, 4, 0), turned back it is (4, 0, 0), and halved (2, 0, 0).
    child->transform()->SetPosition({10, 4, 0});
    ExpectNear(child->transform()->localPosition(), {2, 0, 0});
    ExpectNear(parent->transform()->InverseTransformPoint(parent->transform()->TransformPoint({3, -1, 0})), {3, -1, 0});

    // The local values are rebuilt from the world ones, so the parent's scale of 2 passes into the
    // child's own scale.
    child->transform()->SetParent(nullptr, true); // world position stays
    ExpectNear(child->transform()->position(), {10, 4, 0});
    ExpectNear(child->transform()->lossyScale(), {2, 2, 1});
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST(Transform, SiblingOrderAndFind) {
    EngineHost host(EngineOnly());
    auto root = GameObject::Create("root");
    for (const char* name : {"a", "b", "c"}) GameObject::Create(name, root->transform());
    Transform* t = root->transform();
    // The order becomes c, a, b, which puts a at index 1.
    t->GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(t->GetChild(0)->gameObject()->name, "c");
    EXPECT_EQ(t->GetChild(1)->GetSiblingIndex(), 1);
    // An index past the end is clamped to the last place, giving a, b, c again.
    t->GetChild(0)->SetSiblingIndex(99);
    EXPECT_EQ(t->GetChild(2)->gameObject()->name, "c");
    GameObject::Create("deep", t->Find("b"));
    ASSERT_NE(t->Find("b/deep"), nullptr);
    EXPECT_EQ(t->Find("b/none"), nullptr);
    EXPECT_TRUE(t->Find("b/deep")->IsChildOf(t));

    // A parent cannot move under its own child.
    t->SetParent(t->Find("b"));
    // The move is refused with a log message and no exception, and the old parent, here none,
    // stays. Accepting it would close a loop in the tree.
    EXPECT_EQ(t->parent(), nullptr);
    EXPECT_TRUE(host.LogContains("own descendant"));
}

TEST(Transform, InactiveParentDisablesChildren) {
    EngineHost host(EngineOnly());
    auto parent = GameObject::Create("parent");
    auto child = GameObject::Create("child", parent->transform());
    parent->SetActive(false);
    // The child's own flag is untouched by the parent, so it becomes active again with the parent
    // without being set itself. Find skips objects that are inactive in the hierarchy.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(GameObject::Find("child"), child.get());
}

TEST(SceneManager, SingleLoadsReplaceAdditiveLoadsAddAndKeptObjectsSurvive) {
    EngineHost host(EngineOnly());
    SceneManager::RegisterScene("A", [](Scene&) { GameObject::Create("fromA"); });
    SceneManager::RegisterScene("B", [](Scene&) { GameObject::Create("fromB"); });
    SceneManager::LoadScene("A");
    auto kept = GameObject::Create("kept");
    // Takes the object out of the fate of scene A, which was active when it was created.
    DontDestroyOnLoad(kept.get());
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    EXPECT_NE(GameObject::Find("fromA"), nullptr);
    EXPECT_NE(GameObject::Find("fromB"), nullptr);
    // An additive load does not change the active scene.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");

    // A single load replaces both A and the B added earlier, so one scene remains. The kept object
    // does not raise the count.
    SceneManager::LoadScene("B");
    EXPECT_EQ(GameObject::Find("fromA"), nullptr);
    EXPECT_NE(GameObject::Find("fromB"), nullptr);
    EXPECT_EQ(GameObject::Find("kept"), kept.get());
    EXPECT_EQ(SceneManager::sceneCount(), 1);

    // An unknown name gives null and a log entry, so callers must check the result.
    EXPECT_EQ(SceneManager::LoadScene("missing"), nullptr);
    EXPECT_TRUE(host.LogContains("Scene 'missing' couldn't be loaded"));
}

TEST(SceneManager, AsyncLoadsCompleteInALaterFrame) {
    EngineHost host(EngineOnly());
    SceneManager::RegisterScene("map", [](Scene&) { GameObject::Create("mapRoot"); });
    auto op = SceneManager::LoadSceneAsync("map", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    bool completed = false;
    // The callback reads isDone() itself, which shows that the operation is already marked done
    // when it is told. It holds completed by reference, so the frame must run while that variable
    // lives.
    op->OnCompleted([&](SceneOperation& o) { completed = o.isDone(); });
    EXPECT_EQ(GameObject::Find("mapRoot"), nullptr);
    host.Frame();
    EXPECT_TRUE(completed);
    EXPECT_NE(GameObject::Find("mapRoot"), nullptr);
    // The scene that was there before the load stays, as the load was additive.
    EXPECT_NE(SceneManager::GetSceneByName("Launch"), nullptr);

    auto unload = SceneManager::UnloadSceneAsync("map");
    ASSERT_TRUE(unload);
    host.Frame();
    EXPECT_TRUE(unload->isDone());
    EXPECT_TRUE(unload->succeeded());
    EXPECT_EQ(GameObject::Find("mapRoot"), nullptr);

    // A builder that fails completes the operation without success, and leaves nothing behind.
    SceneManager::RegisterScene("broken", [](Scene&) {
        GameObject::Create("half");
        throw std::runtime_error("bad map data");
    });
    auto broken = SceneManager::LoadSceneAsync("broken", LoadSceneMode::Additive);
    ASSERT_TRUE(broken);
    host.Frame();
    // The builder's exception does not escape host.Frame(). Done and succeeded are separate
    // answers: a failed load is done too, so waiting on isDone() alone does not prove that the
    // scene exists.
    EXPECT_TRUE(broken->isDone());
    EXPECT_FALSE(broken->succeeded());
    EXPECT_EQ(GameObject::Find("half"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("broken"), nullptr);
}

TEST(GameObject, InstantiateCopiesTheTreeAndClonableComponents) {
    EngineHost host(EngineOnly());
    // Clone() carries value over but not awakes, so the copy counts from zero and the later check
    // for 1 proves that Awake ran exactly once on it.
    struct Tagged : Component {
        int value = 0;
        int awakes = 0;
        void Awake() override { ++awakes; }
        std::shared_ptr<Component> Clone() const override {
            auto c = std::make_shared<Tagged>();
            c->value = value;
            return c;
        }
    };
    auto templ = GameObject::Create("fruit");
    templ->tag = "Fruit";
    templ->AddComponent<Tagged>()->value = 7;
    GameObject::Create("shine", templ->transform())->transform()->SetLocalPosition({0, 1, 0});

    auto copy = Instantiate(*templ);
    // The suffix goes on the copied root alone; the child is still found as "shine".
    EXPECT_EQ(copy->name, "fruit(Clone)");
    EXPECT_EQ(copy->tag, "Fruit");
    ASSERT_NE(copy->GetComponent<Tagged>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Tagged>()->value, 7);
    EXPECT_EQ(copy->GetComponent<Tagged>()->awakes, 1);
    ASSERT_NE(copy->transform()->Find("shine"), nullptr);
    EXPECT_EQ(copy->transform()->Find("shine")->localPosition(), Vector3(0, 1, 0));
}

TEST(Camera, ScreenAndWorldPointsRoundTrip) {
    EngineHost host(EngineOnly());
    Screen::SetResolution(720, 1280);
    auto go = GameObject::Create("cam");
    go->tag = "MainCamera";
    go->transform()->SetPosition({1, 2, -10});
    auto cam = go->AddComponent<Camera>();
    // The orthographic size is half the visible height, so 12.8 units fill 1280 pixels, or 100
    // pixels per unit. Half the width is then 360 / 100 = 3.6 units.
    cam->orthographicSize = 6.4f;
    EXPECT_EQ(Camera::main(), cam.get());
    // The z of a screen point is the distance in front of the camera: -10 + 10 = 0.
    ExpectNear(cam->ScreenToWorldPoint({360, 640, 10}), {1, 2, 0});           // the centre
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {1 - 3.6f, 2 - 6.4f, 0}); // the lower left
    ExpectNear(cam->WorldToScreenPoint({2, 3, 0}), {360 + 100, 640 + 100, 10});
    go->SetActive(false);
    // A camera on an inactive object is not offered as the main one.
    EXPECT_EQ(Camera::main(), nullptr);
}
