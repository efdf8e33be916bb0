/*
 * Drives the physics world through game objects and checks both where bodies end up and what their
 * components hear. The fixture's helpers build balls and boxes; a test then advances by physics
 * steps and reads transforms and the counters of each object's Listener. A Listener can also run a
 * function of the test from inside a callback, which covers handlers that tear objects down. The
 * pile and heap tests compare final positions exactly, since equal input must give an equal
 * simulation after a renewed world or a second boot.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineHost.h"

namespace {

using namespace Eng;

// Counts what one object hears, and can act on it from inside the handler.
struct Listener : Component {
    int enters = 0, exits = 0, triggerEnters = 0, stays = 0, triggerExits = 0;
    std::string lastOther;
    // Left empty, the listener just counts. A function set here runs after the counter has gone
    // up, so its own event is already included when it acts.
    std::function<void(const Collision2D&)> onEnter;
    std::function<void(Collider2D&)> onStay;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++enters;
        lastOther = c.gameObject->name;
        if (onEnter) onEnter(c);
    }
    void OnCollisionExit2D(const Collision2D&) override { ++exits; }
    void OnTriggerEnter2D(Collider2D&) override { ++triggerEnters; }
    void OnTriggerStay2D(Collider2D& o) override {
        ++stays;
        if (onStay) onStay(o);
    }
    void OnTriggerExit2D(Collider2D&) override { ++triggerExits; }
};

class Physics2DTest : public ::testing::Test {
protected:
    // Settings such as gravity are static and outlive a test, so they are put back once the host
    // is up and before the test changes them.
    Physics2DTest() : host(LorqTest::EngineHostOptions{}) { Physics2D::ResetSettings(); }

    GameObject* Ball(const std::string& pName, Vector3 pPos, float pRadius = 0.5f) {
        auto go = GameObject::Create(pName);
        go->transform()->SetPosition(pPos);
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->SetRadius(pRadius);
        go->AddComponent<Listener>();
        return go.get();
    }
    // Has no Rigidbody2D, so it stays where it is placed while balls move and fall against it.
    GameObject* Box(const std::string& pName, Vector3 pPos, Vector2 pSize, bool pTrigger = false) {
        auto go = GameObject::Create(pName);
        go->transform()->SetPosition(pPos);
        auto box = go->AddComponent<BoxCollider2D>();
        box->SetSize(pSize);
        box->SetIsTrigger(pTrigger);
        go->AddComponent<Listener>();
        return go.get();
    }
    // Dereferences without a check: the object must still exist and have a Listener.
    static Listener& Heard(GameObject* pGo) { return *pGo->GetComponent<Listener>(); }

    LorqTest::EngineHost host;
};

TEST_F(Physics2DTest, ABallFallsOntoAFloorStopsOnItAndSleeps) {
    GameObject* floor = Box("Floor", {0, -1, 0}, {10, 1});
    GameObject* ball = Ball("Ball", {0, 5, 0});
    // 250 steps of 0.02 s are 5 s, which leaves time for the fall, for settling and for going to
    // sleep.
    host.PhysicsSteps(250);
    const Vector3 p = ball->transform()->position();
    EXPECT_NEAR(p.y, -0.5f + 0.5f, 0.02f); // resting on the floor's top at y = -0.5
    EXPECT_TRUE(ball->GetComponent<Rigidbody2D>()->IsSleeping());
    EXPECT_EQ(Heard(ball).enters, 1);
    EXPECT_EQ(Heard(floor).enters, 1);
    EXPECT_EQ(Heard(floor).lastOther, "Ball");
}

TEST_F(Physics2DTest, AFastBallDoesNotTunnelThroughAThinWall) {
    Box("Wall", {3, 0, 0}, {0.1f, 10});
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.2f);
    Physics2D::gravity = {0, 0};
    // 200 units/s is 4 units in a step of 0.02 s, so a plain move from x = 0 would land beyond the
    // wall at 3 without ever overlapping it.
    ball->GetComponent<Rigidbody2D>()->SetVelocity({200, 0});
    host.PhysicsSteps(20);
    EXPECT_LT(ball->transform()->position().x, 3.0f);
}

// Handlers run after the step: each may take bodies down in its own way, and the other side then
// hears no enter from a collider that went away.
TEST_F(Physics2DTest, ContactHandlersMayDestroyDisableOrPoolTheOtherBody) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> act;
        int enters; // heard by both sides together
    };
    const Case cases[] = {
        {"destroy now", [](GameObject* g) { DestroyImmediate(g); }, 1},
        {"destroy at frame end", [](GameObject* g) { Destroy(g); }, 2}, // still there until the frame ends
        {"deactivate", [](GameObject* g) { g->SetActive(false); }, 1},
        {"disable the collider", [](GameObject* g) { g->GetComponent<Collider2D>()->SetEnabled(false); }, 1},
        {"re-parent far away",
         [](GameObject* g) {
             // Being moved does not remove the body, so the other side still hears its enter.
             // Passing false keeps the local position, which puts the object about 100 units away
             // on both axes.
             auto pool = GameObject::Create("Pool");
             pool->transform()->SetPosition({100, 100, 0});
             g->transform()->SetParent(pool->transform(), false);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* a = Ball("A", {0, 0, 0});
        // The radii add up to 1 and the centres are 0.9 apart, so the balls overlap from the start
        // and need no velocity to make contact.
        GameObject* b = Ball("B", {0.9f, 0, 0});
        const Handle<GameObject> ha(a->shared()), hb(b->shared()); // either may be freed by the handler
        Physics2D::gravity = {0, 0};
        bool acted = false;
        // Only the first handler to run acts. The total then tells whether the other side was
        // still called: 1 if it was not, 2 if it was.
        auto once = [&](const Collision2D& pHit) {
            if (!acted) c.act(pHit.gameObject);
            acted = true;
        };
        int enters = 0;
        for (GameObject* g : {a, b})
            Heard(g).onEnter = [&](const Collision2D& pHit) {
                ++enters;
                once(pHit);
            };
        host.PhysicsSteps(3);
        EXPECT_EQ(enters, c.enters);
        host.Frame(2);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(host.errors.empty()) << host.errors.front();
        // Survivors must go before this round ends: their onEnter refers to its local variables,
        // and the next case needs the space at the origin. The handles tell which of the two are
        // left.
        for (Handle<GameObject> left : {ha, hb})
            if (GameObject* g = left.Get()) DestroyImmediate(g);
        host.Frame();
    }
    // After the five cases no body may remain, whichever way its object was taken away.
    EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 0);
}

TEST_F(Physics2DTest, AMovingTriggerFindsSleepingBodiesAndStaysEveryStepUntilItLeaves) {
    GameObject* floor = Box("Floor", {0, -1, 0}, {10, 1});
    (void)floor;
    // Starts 0.01 above its resting height, so it settles and falls asleep within the 120 steps
    // (2.4 s).
    GameObject* ball = Ball("Ball", {0, 0.01f, 0});
    host.PhysicsSteps(120);
    ASSERT_TRUE(ball->GetComponent<Rigidbody2D>()->IsSleeping());

    auto line = GameObject::Create("Line");
    line->transform()->SetPosition({0, 3, 0});
    line->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto box = line->AddComponent<BoxCollider2D>();
    box->SetSize({10, 0.2f});
    box->SetIsTrigger(true);
    // The line is still well above the ball, so these steps prove that an enter counted later
    // comes from the move.
    host.PhysicsSteps(2);
    EXPECT_EQ(Heard(ball).triggerEnters, 0);

    // Neither side is moving by velocity and the ball is asleep, yet the new overlap has to be
    // noticed in the next step.
    line->transform()->SetPosition({0, 0, 0}); // moved by game code, as a tween would
    host.PhysicsSteps(1);
    EXPECT_EQ(Heard(ball).triggerEnters, 1);
    // Counts from here, so it does not matter whether the step with the enter also gave a stay.
    const int before = Heard(ball).stays;
    host.PhysicsSteps(5);
    EXPECT_EQ(Heard(ball).stays - before, 5);
    line->transform()->SetPosition({0, -3, 0});
    host.PhysicsSteps(2);
    EXPECT_EQ(Heard(ball).triggerExits, 1);
    // A new baseline after the exit: from here on not one more stay may arrive.
    const int after = Heard(ball).stays;
    host.PhysicsSteps(3);
    EXPECT_EQ(Heard(ball).stays, after);
}

TEST_F(Physics2DTest, AStayHandlerThatPoolsItsObjectEndsTheOverlapAtOnce) {
    GameObject* ball = Ball("Ball", {0, 0, 0});
    // Without gravity the ball remains inside the zone, so a missing stay can only come from the
    // handler's action.
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    Box("Zone", {0, 0, 0}, {4, 4}, true);
    Heard(ball).onStay = [ball](Collider2D&) { ball->SetActive(false); };
    host.PhysicsSteps(4);
    // One stay in four steps: switching the object off inside the handler stops the rest.
    EXPECT_EQ(Heard(ball).stays, 1);
    ball->SetActive(true); // back from the pool: a new overlap, a new enter
    host.PhysicsSteps(1);
    EXPECT_EQ(Heard(ball).triggerEnters, 2);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(Physics2DTest, BodiesFollowTheirTransformsAndKeepTheirSettingsAcrossDisable) {
    GameObject* ball = Ball("Ball", {0, 0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    auto parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({5, 5, 0});
    // With false the local position (0, 0, 0) is kept, so the world position jumps to (5, 5) and
    // the body has to follow in the next step.
    ball->transform()->SetParent(parent->transform(), false);
    host.PhysicsSteps(1);
    EXPECT_NEAR(rb->position().x, 5, 1e-4);
    EXPECT_NEAR(rb->position().y, 5, 1e-4);

    const int bodies = PhysicsWorld::Get().bodyCount();
    ball->SetActive(false);
    EXPECT_EQ(PhysicsWorld::Get().bodyCount(), bodies - 1);
    // The body is out of the world at this point, so the new position and velocity have to be kept
    // and applied when the object is switched on again.
    ball->transform()->SetPosition({-2, 1, 0});
    rb->SetVelocity({1, 0});
    ball->SetActive(true);
    EXPECT_EQ(rb->gravityScale(), 0);
    host.PhysicsSteps(50);
    EXPECT_NEAR(ball->transform()->position().x, -1, 0.02f); // one second at 1 unit/s
    EXPECT_NEAR(ball->transform()->position().y, 1, 1e-4);
}

TEST_F(Physics2DTest, ScalingAnObjectScalesItsCircle) {
    GameObject* ball = Ball("Ball", {0, 0, 0});
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    GameObject* other = Ball("Other", {1.5f, 0, 0});
    other->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    // The radii add up to 1, less than the 1.5 between the centres, so there is no contact yet.
    host.PhysicsSteps(2);
    EXPECT_EQ(Heard(other).enters, 0);
    // 1.1 + 0.5 = 1.6, now more than the distance of 1.5.
    ball->transform()->SetLocalScale({2.2f, 2.2f, 1}); // radius 1.1: touches the other ball
    host.PhysicsSteps(1);
    EXPECT_EQ(Heard(other).enters, 1);
}

TEST_F(Physics2DTest, IgnoredLayersDoNotCollide) {
    Physics2D::IgnoreLayerCollision(3, 4);
    GameObject* floor = Box("Floor", {0, -1, 0}, {10, 1});
    // The layers are set after the colliders were added, so filtering has to go by the layer as it
    // stands when the steps run.
    floor->layer = 3;
    GameObject* ball = Ball("Ball", {0, 1, 0});
    ball->layer = 4;
    host.PhysicsSteps(60);
    // The floor's underside is at -1.5. A ball of radius 0.5 below -2 has passed it completely and
    // is not just stuck inside.
    EXPECT_LT(ball->transform()->position().y, -2.0f);
    EXPECT_EQ(Heard(ball).enters, 0);
}

TEST_F(Physics2DTest, TemplatesBuildBodiesAndRefuseBadFields) {
    // Comes before the first template, since the templates below name physics components by their
    // type strings.
    Physics2D::RegisterComponents();
    auto good = ObjectTemplate::Parse("ball", R"({"components":[
        {"type":"Rigidbody2D","bodyType":"Kinematic","gravityScale":0.5},
        {"type":"CircleCollider2D","radius":0.25,"isTrigger":true,"offset":[0.1,0]}]})");
    auto go = good->Instantiate();
    ASSERT_TRUE(go);
    EXPECT_EQ(go->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(go->GetComponent<CircleCollider2D>()->radius(), 0.25f);
    EXPECT_TRUE(go->GetComponent<CircleCollider2D>()->isTrigger());
    EXPECT_TRUE(go->GetComponent<CircleCollider2D>()->hasShape());

    // An unknown body type, a negative radius, a size with one number and a polygon of two points.
    for (const char* bad :
         {R"({"components":[{"type":"Rigidbody2D","bodyType":"Wobbly"}]})", R"({"components":[{"type":"CircleCollider2D","radius":-1}]})",
          R"({"components":[{"type":"BoxCollider2D","size":[1]}]})",
          R"({"components":[{"type":"PolygonCollider2D","points":[[0,0],[1,0]]}]})"}) {
        SCOPED_TRACE(bad);
        // Clears what the previous case logged, so that the count below is this case's single
        // error.
        host.ClearLog();
        // Parse still gives a template for these texts; the bad value is refused when the object
        // is built, which then yields nothing.
        EXPECT_FALSE(ObjectTemplate::Parse("bad", bad)->Instantiate());
        EXPECT_EQ(host.errors.size(), 1u);
    }
}

// A pile of balls dropped one by one into a walled box: where each one comes to rest hangs on the
// order the solver meets the contacts in, which a world's history steers (its proxies and contacts).
// Renewed, a world that has seen other bodies come and go builds the same pile as a new one.
TEST_F(Physics2DTest, ARenewedWorldBuildsThePileANewWorldBuilds) {
    Box("Floor", {0, -1, 0}, {6, 1});
    Box("Left", {-3, 3, 0}, {0.5f, 8});
    Box("Right", {3, 3, 0}, {0.5f, 8});
    auto pile = [&](float pSpread, int pBalls) {
        std::vector<GameObject*> balls;
        for (int i = 0; i < pBalls; ++i) {
            // Spreads the drops without a random source: since 7 and 11 share no factor, the term
            // runs through -5 to 5 in a scattered order. With a spread of 2.2 the first balls fall
            // at -2.2, 0.88 and -0.88.
            const float x = pSpread * static_cast<float>((i * 7) % 11 - 5) / 5.0f;
            balls.push_back(Ball("Ball" + std::to_string(i), {x, 6, 0}, 0.3f + 0.05f * static_cast<float>(i % 4)));
            host.PhysicsSteps(12);
        }
        host.PhysicsSteps(200);
        std::vector<Vector3> rest;
        for (GameObject* b : balls) {
            rest.push_back(b->transform()->position());
            Destroy(b);
        }
        // Destroy takes effect at the end of a frame, so this clears the balls away before the
        // next pile starts.
        host.Frame();
        return rest;
    };
    const std::vector<Vector3> fresh = pile(2.2f, 18);
    pile(1.0f, 25); // another history: other bodies, other contacts
    // The floor and walls were made before this and are not rebuilt by the test, so they must
    // still hold the second pile.
    PhysicsWorld::Get().Renew();
    const std::vector<Vector3> renewed = pile(2.2f, 18);
    ASSERT_EQ(renewed.size(), fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        // Compared exactly and not within a tolerance: a different contact order would show up as
        // a small shift.
        EXPECT_EQ(renewed[i].x, fresh[i].x) << "ball " << i;
        EXPECT_EQ(renewed[i].y, fresh[i].y) << "ball " << i;
    }
    EXPECT_GT(fresh.back().y, -0.5f) << "the pile stands on the floor";
}

} // namespace

namespace {

// A heap of balls poured into a box, some taken out on the way (as merges do), and where each
// one ends, to the bit.
std::vector<std::uint64_t> PourAHeap() {
    // Belongs to the call, so each pour is a boot and a shutdown of its own. Declared first, it is
    // destroyed after the pointers to the balls.
    LorqTest::EngineHost host;
    Eng::Physics2D::ResetSettings();
    auto ground = Eng::GameObject::Create("ground");
    ground->AddComponent<Eng::BoxCollider2D>()->SetSize({12, 1});
    std::vector<std::shared_ptr<Eng::GameObject>> balls;
    for (int i = 0; i < 24; ++i) {
        auto ball = Eng::GameObject::Create("ball");
        // Five columns 0.9 apart, each ball shifted by a further 0.01 so that none drops exactly
        // onto the one below. For i = 7 this gives x = 1.8 - 1.8 + 0.07 = 0.07 and y = 2 + 4.2 =
        // 6.2.
        ball->transform()->SetPosition({static_cast<float>(i % 5) * 0.9f - 1.8f + 0.01f * static_cast<float>(i), 2.0f + 0.6f * i, 0});
        ball->AddComponent<Eng::Rigidbody2D>();
        ball->AddComponent<Eng::CircleCollider2D>()->SetRadius(0.4f + 0.05f * static_cast<float>(i % 3));
        balls.push_back(ball);
        host.Frame(6);
        // True for i = 3, 7, 11, 15, 19 and 23, which removes balls 1, 5, 9, 13, 17 and 21.
        if (i % 4 == 3) {
            Eng::DestroyImmediate(balls[i - 2].get());
            // Empties the slot but leaves it in place, so later indices still match and the loop
            // at the end can skip it.
            balls[i - 2].reset();
        }
    }
    host.Frame(240);
    std::vector<std::uint64_t> ends;
    for (const auto& ball : balls)
        if (ball) {
            const Eng::Vector3 p = ball->transform()->position();
            // Packs the raw bits of x into the upper half and those of y into the lower. Unlike a
            // float comparison, this also tells 0 from -0.
            ends.push_back(std::uint64_t{std::bit_cast<std::uint32_t>(p.x)} << 32 | std::bit_cast<std::uint32_t>(p.y));
        }
    return ends;
}

} // namespace

// A new boot steps exactly as the first one in the process: nothing of the last boot's physics
// (Box2D's proxy ids and contact order) carries over. Replays of a session depend on it.
TEST(Physics2DBootTest, ASecondBootPoursTheSameHeapToTheBit) {
    // Both pours run in one process, so state left over from the first would show in the second.
    const auto first = PourAHeap();
    const auto second = PourAHeap();
    // 24 balls less the 6 removed. It also rules out a match between two empty results.
    ASSERT_EQ(first.size(), 18u);
    EXPECT_EQ(first, second);
}
