#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"

class b2World;
class b2Body;
class b2Fixture;

namespace Eng {

class Collider2D;
class Rigidbody2D;
class Transform;
class Object;

// The one Box2D world behind Rigidbody2D and the colliders. It joins the player loop's physics
// step the first time a body appears after boot: it moves bodies whose transforms were moved,
// steps, writes the simulated poses back to the transforms, then delivers the contact and trigger
// events recorded during the step. Handlers run outside the solver, so they may destroy, disable,
// re-parent or pool bodies; an event whose collider went away (or was rebuilt) in between is
// dropped for that side.
class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    // Hooks the world into the player loop if this boot has not done so yet.
    b2World& world();

    void AddRigidbody(Rigidbody2D* pBody);
    void RemoveRigidbody(Rigidbody2D* pBody);
    void AddCollider(Collider2D* pCollider);
    void RemoveCollider(Collider2D* pCollider);

    std::int64_t stepCount() const { return mStepCount; }
    int bodyCount() const;

    // One physics step; the player loop calls it.
    void Step();

    // Puts every body and shape into a new Box2D world, in the order they joined, so that what
    // the old world did (its proxies, contacts and allocators, which steer the order the solver
    // meets things in) does not steer the next steps: a run that must play the same from a given
    // layout calls it there. Recorded events not yet delivered and running overlaps are dropped.
    void Renew();

    // A collider as an event saw it: the receiver is skipped unless it is still that collider.
    struct ColliderRef {
        Collider2D* collider = nullptr;
        std::weak_ptr<Object> life;
        std::uint32_t generation = 0;
        bool Live() const;
    };

    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

private:
    enum class EventKind : std::uint8_t { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    struct ContactEvent {
        EventKind kind;
        ColliderRef a, b;
        Vector2 velocityA, velocityB;
        Vector2 normal; // from a towards b
        int pointCount = 0;
        Vector2 points[2];
    };
    struct Overlap {
        b2Fixture* fixtureA;
        b2Fixture* fixtureB;
        ColliderRef a, b;
        bool ended = false;
    };
    class Listener;

    PhysicsWorld();
    void Hook();
    void NewWorld();
    void Record(EventKind pKind, b2Fixture* pA, b2Fixture* pB, const void* pContact);
    void DispatchEvents();
    void DispatchStays();
    void Deliver(const ContactEvent& pEvent, bool pToA);

    std::unique_ptr<b2World> mWorld;
    std::unique_ptr<Listener> mListener;
    int mStepCallback = 0;
    std::int64_t mStepCount = 0;
    std::vector<Rigidbody2D*> mBodies;
    std::vector<Collider2D*> mColliders;
    std::vector<ContactEvent> mEvents, mDispatching;
    std::vector<Overlap> mOverlaps;
};

} // namespace Eng
