/*
 * Checks which collider receives a pointer press. Positions are given in world units, turned into
 * pixels by Screen and fed in as input; the collider found under the pointer passes the event to
 * its Recorder, which writes to the fixture's log. Tests compare the whole log, so a missing,
 * extra or misdirected event fails. Colliders are placed first and a frame is run before the first
 * press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ColliderPointer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineHost.h"

namespace {

using namespace Eng;
using Log = std::vector<std::string>;

struct Recorder : Component, IColliderPointerHandler {
    // Not owned, and used by the handlers without a null check, so it must be set before the first
    // event arrives.
    Log* log = nullptr;
    void OnColliderPointerDown(const ColliderPointerEvent& e) override {
        // Rounding the world x hides small errors of the pixel conversion: a press at 2.3 is
        // logged as 2.
        log->push_back("down " + gameObject()->name + " " + std::to_string(static_cast<int>(std::lround(e.worldPosition.x))));
    }
    void OnColliderPointerUp(const ColliderPointerEvent&) override { log->push_back("up " + gameObject()->name); }
};

// The main camera sees 5 units above and below its centre: 128 pixels a unit, world (0, 0) at
// screen (360, 640).
class ColliderPointerTest : public ::testing::Test {
protected:
    // As a member it is built before SetUp runs, so the engine is up when the camera is created.
    LorqTest::EngineHost host;
    Log log;

    void SetUp() override {
        auto camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        // Lower z is nearer to the viewer, so -10 puts the camera in front of the colliders at z =
        // 0.
        camera->transform()->SetPosition({0, 0, -10});
        camera->AddComponent<Camera>();
    }
    // The returned pointer stays usable after the local one is gone, because the engine keeps the
    // object alive.
    GameObject* Box(const std::string& pName, Vector3 pPos, Vector2 pSize) {
        auto go = GameObject::Create(pName);
        go->transform()->SetPosition(pPos);
        go->AddComponent<BoxCollider2D>()->SetSize(pSize);
        go->AddComponent<Recorder>()->log = &log;
        return go.get();
    }
    // Ten units over a height of 1280 pixels make 128 a unit. World (2.3, 0.2) becomes (654.4,
    // 665.6).
    static Vector2 Screen(float pX, float pY) { return {360 + pX * 128, 640 + pY * 128}; }
    void Tap(Vector2 pAt) { host.Tap(pAt.x, pAt.y); }
};

TEST_F(ColliderPointerTest, ThePrimaryPointerReachesTheColliderUnderIt) {
    Box("Crate", {2, 0, 0}, {1, 1});
    host.Frame();
    Tap(Screen(2.3f, 0.2f));
    // Hits empty space, so it must add nothing to the log.
    Tap(Screen(-2, 0));
    EXPECT_EQ(log, (Log{"down Crate 2", "up Crate"}));

    // The up goes to what took the down, wherever the pointer is let go.
    log.clear();
    host.PointerDown(Screen(2, 0).x, Screen(2, 0).y);
    host.Frame();
    // Screen pixel (10, 10) is far outside the crate, which still has to hear the up.
    host.PointerUp(10, 10);
    host.Frame();
    EXPECT_EQ(log, (Log{"down Crate 2", "up Crate"}));

    // Other mouse buttons are not the primary pointer; the first touch is.
    log.clear();
    Input::InjectPointerDown(Screen(2, 0), 1);
    Input::InjectPointerUp(Screen(2, 0), 1);
    host.Frame();
    EXPECT_TRUE(log.empty());
    // Down and up arrive before the same frame, and both are still delivered.
    Input::InjectTouchDown(0, Screen(2, 0));
    Input::InjectTouchUp(0, Screen(2, 0));
    host.Frame();
    EXPECT_EQ(log, (Log{"down Crate 2", "up Crate"}));
}

TEST_F(ColliderPointerTest, OverlappingCollidersGiveTheEventToTheTopmostOnly) {
    GameObject* back = Box("Back", {0, 0, 0}, {3, 3});
    GameObject* front = Box("Front", {0, 0, 0}, {1, 1});
    back->AddComponent<SpriteRenderer>()->sortingOrder = 5;
    front->AddComponent<SpriteRenderer>()->sortingOrder = 1;
    host.Frame();
    Tap(Screen(0, 0));
    EXPECT_EQ(log, (Log{"down Back 0", "up Back"})) << "the higher sorting order is on top";

    log.clear();
    front->GetComponent<SpriteRenderer>()->sortingOrder = 5;
    front->transform()->SetPosition({0, 0, -1}); // nearer the camera at equal order
    host.Frame(2);
    Tap(Screen(0, 0));
    EXPECT_EQ(log, (Log{"down Front 0", "up Front"}));

    log.clear();
    front->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Tap(Screen(0, 0));
    EXPECT_EQ(log, (Log{"down Back 0", "up Back"})) << "a disabled collider is not hit";
    // Back is 3 units wide and reaches 1.5 from its centre, so 1.4 is inside and 1.6 is outside.
    EXPECT_EQ(ColliderPointer::OverlapPoint({1.4f, 1.4f}), back->GetComponent<BoxCollider2D>());
    EXPECT_EQ(ColliderPointer::OverlapPoint({1.6f, 0}), nullptr);
}

TEST_F(ColliderPointerTest, ACircleFollowsItsMovingBody) {
    auto ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({-1, 3, 0});
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    ball->AddComponent<Recorder>()->log = &log;
    host.Frame();
    ball->transform()->SetPosition({1, -3, 0});
    // One step carries the new transform position over to the physics body.
    host.PhysicsSteps(1);
    // The old place must be empty now; a shape left behind there would add two more entries.
    Tap(Screen(-1, 3));
    // Off centre by 0.3 on both axes, a distance of about 0.42, which is still within the radius
    // of 0.5.
    Tap(Screen(1.3f, -3.3f));
    EXPECT_EQ(log, (Log{"down Ball 1", "up Ball"}));
}

} // namespace
