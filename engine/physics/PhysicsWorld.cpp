#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderPointer.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Eng {

namespace {
Collider2D* ColliderOf(b2Fixture* pFixture) { return reinterpret_cast<Collider2D*>(pFixture->GetUserData().pointer); }

PhysicsWorld::ColliderRef RefOf(Collider2D* pCollider) { return {pCollider, pCollider->weak_from_this(), pCollider->generation()}; }

// Every enabled component of pGo, by index: a handler may add or destroy components.
template <class F>
void ForEachComponent(GameObject* pGo, const char* pWhat, F pCall) {
    for (std::size_t i = 0; i < pGo->components().size(); ++i) {
        std::shared_ptr<Component> c = pGo->components()[i];
        if (!c->isActiveAndEnabled()) continue;
        PlayerLoop::Guard(pWhat, c.get(), [&] { pCall(*c); });
        if (!pGo->activeInHierarchy()) return;
    }
}
} // namespace

// Records what Box2D reports during the step; nothing here calls game code.
class PhysicsWorld::Listener : public b2ContactListener, public b2ContactFilter {
public:
    explicit Listener(PhysicsWorld& pOwner) : mOwner(pOwner) {}

    bool ShouldCollide(b2Fixture* pA, b2Fixture* pB) override {
        if (!b2ContactFilter::ShouldCollide(pA, pB)) return false;
        const GameObject* a = ColliderOf(pA)->gameObject();
        const GameObject* b = ColliderOf(pB)->gameObject();
        return !(a && b && Physics2D::GetIgnoreLayerCollision(a->layer, b->layer));
    }
    void BeginContact(b2Contact* pContact) override {
        const bool trigger = pContact->GetFixtureA()->IsSensor() || pContact->GetFixtureB()->IsSensor();
        mOwner.Record(trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, pContact->GetFixtureA(), pContact->GetFixtureB(),
                      pContact);
    }
    void EndContact(b2Contact* pContact) override {
        const bool trigger = pContact->GetFixtureA()->IsSensor() || pContact->GetFixtureB()->IsSensor();
        mOwner.Record(trigger ? EventKind::TriggerExit : EventKind::CollisionExit, pContact->GetFixtureA(), pContact->GetFixtureB(),
                      pContact);
    }

private:
    PhysicsWorld& mOwner;
};

bool PhysicsWorld::ColliderRef::Live() const {
    return !life.expired() && collider && !collider->destroyed() && collider->generation() == generation && collider->isActiveAndEnabled();
}

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components freed during static destruction still find it.
    static PhysicsWorld* sWorld = new PhysicsWorld();
    return *sWorld;
}

PhysicsWorld::PhysicsWorld() : mListener(std::make_unique<Listener>(*this)) {
    NewWorld();
    mBodies.reserve(256);
    mColliders.reserve(256);
    mEvents.reserve(256);
    mDispatching.reserve(256);
    mOverlaps.reserve(128);
}

// Defaulted here, where Listener and b2World are complete types, as unique_ptr needs to delete
// them.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::NewWorld() {
    mWorld = std::make_unique<b2World>(b2Vec2(Physics2D::gravity.x, Physics2D::gravity.y));
    mWorld->SetContactListener(mListener.get());
    mWorld->SetContactFilter(mListener.get());
}

b2World& PhysicsWorld::world() {
    Hook();
    return *mWorld;
}

void PhysicsWorld::Hook() {
    if (mStepCallback && PlayerLoop::HasLoopCallback(mStepCallback)) return;
    // A new boot: what was recorded belongs to the objects of the last one. An empty world starts
    // anew too: Box2D's proxy ids and contact order carry the last boot's history, and a fresh
    // boot must step exactly as the first one in a process does (replays rely on it).
    if (mWorld->GetBodyCount() == 0) NewWorld();
    mEvents.clear();
    mOverlaps.clear();
    mStepCount = 0;
    mStepCallback = PlayerLoop::AddLoopCallback(LoopPhase::PhysicsStep, [this] { Step(); });
    ColliderPointer::Reset();
    PlayerLoop::AddLoopCallback(LoopPhase::Input, [] { ColliderPointer::Process(); });
}

// Reads mWorld directly, so asking for the count does not hook the world.
int PhysicsWorld::bodyCount() const { return mWorld->GetBodyCount(); }

void PhysicsWorld::Renew() {
    for (Collider2D* c : mColliders) c->Release();
    for (Rigidbody2D* rb : mBodies) rb->DestroyBody();
    NewWorld();
    mEvents.clear();
    mOverlaps.clear();
    // A body builds the colliders on its object; the rest stand on their own.
    for (Rigidbody2D* rb : mBodies) rb->CreateBody();
    for (Collider2D* c : mColliders) c->Build();
}

void PhysicsWorld::AddRigidbody(Rigidbody2D* pBody) {
    // A body listed twice would be pulled and pushed twice a step. The list does not own its
    // entries, so each must be removed before it is freed.
    if (std::find(mBodies.begin(), mBodies.end(), pBody) == mBodies.end()) mBodies.push_back(pBody);
}
void PhysicsWorld::RemoveRigidbody(Rigidbody2D* pBody) { std::erase(mBodies, pBody); }
void PhysicsWorld::AddCollider(Collider2D* pCollider) {
    if (std::find(mColliders.begin(), mColliders.end(), pCollider) == mColliders.end()) mColliders.push_back(pCollider);
}
void PhysicsWorld::RemoveCollider(Collider2D* pCollider) { std::erase(mColliders, pCollider); }

// Stores all that delivery needs, as the b2Contact may be gone by then.
void PhysicsWorld::Record(EventKind pKind, b2Fixture* pA, b2Fixture* pB, const void* pContact) {
    Collider2D* a = ColliderOf(pA);
    Collider2D* b = ColliderOf(pB);
    if (pKind == EventKind::TriggerEnter) {
        mOverlaps.push_back({pA, pB, RefOf(a), RefOf(b)});
    } else if (pKind == EventKind::TriggerExit) {
        // Marked rather than erased, because DispatchStays may be walking the list by index when a
        // handler causes this exit.
        for (Overlap& o : mOverlaps)
            if (!o.ended && o.fixtureA == pA && o.fixtureB == pB) o.ended = true;
    }
    ContactEvent& e = mEvents.emplace_back();
    e.kind = pKind;
    e.a = RefOf(a);
    e.b = RefOf(b);
    // Velocities are taken at the moment of the report; the solver and handlers may change them
    // before delivery.
    const b2Vec2 va = pA->GetBody()->GetLinearVelocity(), vb = pB->GetBody()->GetLinearVelocity();
    e.velocityA = {va.x, va.y};
    e.velocityB = {vb.x, vb.y};
    // Only a collision's enter reads the contact. Exits keep a pointCount of 0 and so carry no
    // contact points.
    if (pKind == EventKind::CollisionEnter) {
        auto* contact = static_cast<b2Contact*>(const_cast<void*>(pContact));
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        e.normal = {manifold.normal.x, manifold.normal.y};
        // Collision2D and ContactEvent have room for two points, the most a Box2D manifold holds.
        e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
        for (int i = 0; i < e.pointCount; ++i) e.points[i] = {manifold.points[i].x, manifold.points[i].y};
    }
}

// The order matters. Transforms go into the bodies before the solve, so that moves made by game
// code take part in it, and all poses are written back before the first handler runs, so that
// handlers see every object where this step left it.
void PhysicsWorld::Step() {
    // Game code moved, re-parented or rescaled objects since the last step: bodies follow.
    for (std::size_t i = 0; i < mBodies.size(); ++i) mBodies[i]->PullTransform();
    for (std::size_t i = 0; i < mColliders.size(); ++i) mColliders[i]->SyncBeforeStep();

    mWorld->SetGravity({Physics2D::gravity.x, Physics2D::gravity.y});
    mWorld->Step(Time::fixedDeltaTime(), Physics2D::velocityIterations, Physics2D::positionIterations);
    ++mStepCount;

    for (std::size_t i = 0; i < mBodies.size(); ++i) mBodies[i]->PushTransform();
    DispatchEvents();
    DispatchStays();
}

void PhysicsWorld::DispatchEvents() {
    // Handlers that take bodies down add their contacts' ends: those go out in this pass too.
    for (int round = 0; round < 8 && !mEvents.empty(); ++round) {
        // The swap lets handlers record into mEvents while this batch is walked undisturbed. If an
        // enter handler disables a body, the exit goes out in the next round. The cap of 8 rounds
        // keeps handlers that go on causing events from hanging the frame; what remains waits in
        // mEvents for the next dispatch.
        mDispatching.swap(mEvents);
        for (const ContactEvent& e : mDispatching) {
            // Each side is checked afresh, so what A's handlers do can still cancel B's call.
            Deliver(e, true);
            Deliver(e, false);
        }
        mDispatching.clear();
    }
}

void PhysicsWorld::Deliver(const ContactEvent& pEvent, bool pToA) {
    const ColliderRef& self = pToA ? pEvent.a : pEvent.b;
    const ColliderRef& other = pToA ? pEvent.b : pEvent.a;
    // The receiver must be unchanged even for an exit: a collider that was disabled or rebuilt
    // does not hear its own.
    if (!self.Live()) return;
    const bool exit = pEvent.kind == EventKind::CollisionExit || pEvent.kind == EventKind::TriggerExit;
    // An enter needs both sides as they were; an exit still reaches the one that is left.
    std::shared_ptr<Object> otherAlive = other.life.lock();
    if (!otherAlive || (!exit && !other.Live())) return;
    // From here otherAlive keeps the other collider in memory until the handlers return, even if
    // one of them destroys it.
    GameObject* go = self.collider->gameObject();
    Collider2D* otherCollider = other.collider;

    if (pEvent.kind == EventKind::TriggerEnter || pEvent.kind == EventKind::TriggerExit) {
        const bool enter = pEvent.kind == EventKind::TriggerEnter;
        ForEachComponent(go, enter ? "OnTriggerEnter2D" : "OnTriggerExit2D", [&](Component& c) {
            if (enter) c.OnTriggerEnter2D(*otherCollider);
            else c.OnTriggerExit2D(*otherCollider);
        });
        return;
    }
    Collision2D collision;
    collision.collider = otherCollider;
    collision.otherCollider = self.collider;
    collision.rigidbody = otherCollider->attachedRigidbody();
    collision.gameObject = otherCollider->gameObject();
    collision.transform = collision.gameObject ? collision.gameObject->transform() : nullptr;
    // With A moving at 3 and B at 1 along x, A is told -2 and B is told 2.
    collision.relativeVelocity = pToA ? pEvent.velocityB - pEvent.velocityA : pEvent.velocityA - pEvent.velocityB;
    collision.contactCount = pEvent.pointCount;
    // The stored normal runs from a to b, so B gets it reversed to point from its own side.
    const Vector2 normal = pToA ? pEvent.normal : -pEvent.normal;
    for (int i = 0; i < pEvent.pointCount; ++i) collision.contacts[i] = {pEvent.points[i], normal};
    const bool enter = pEvent.kind == EventKind::CollisionEnter;
    ForEachComponent(go, enter ? "OnCollisionEnter2D" : "OnCollisionExit2D", [&](Component& c) {
        if (enter) c.OnCollisionEnter2D(collision);
        else c.OnCollisionExit2D(collision);
    });
}

void PhysicsWorld::DispatchStays() {
    // Overlaps begun by this step are in the list; ones ended by a handler are skipped.
    const std::size_t count = mOverlaps.size();
    for (std::size_t i = 0; i < count; ++i) {
        for (int side = 0; side < 2; ++side) {
            Overlap o = mOverlaps[i]; // a copy: a handler may add to the list
            if (o.ended || !o.a.Live() || !o.b.Live()) break;
            const ColliderRef& self = side == 0 ? o.a : o.b;
            Collider2D* other = side == 0 ? o.b.collider : o.a.collider;
            ForEachComponent(self.collider->gameObject(), "OnTriggerStay2D", [other](Component& c) { c.OnTriggerStay2D(*other); });
        }
    }
    std::erase_if(mOverlaps, [](const Overlap& o) { return o.ended; });
    // Exits recorded by stay handlers go out now rather than a step late.
    DispatchEvents();
}

} // namespace Eng
