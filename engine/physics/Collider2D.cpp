/*
 * Keeps a Box2D fixture in line with a component's settings and transform. Build puts the fixture
 * on the object's Rigidbody2D body or on a static body of its own, Release takes it down, and
 * Rebuild does both when the trigger flag or the offset changes. The physics world calls
 * SyncBeforeStep ahead of each step to pick up new scales and moves. A null mFixture means that no
 * shape stands, and the setters then just store their values for the next Build.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace Eng {

namespace {
Vector2 PlanarScale(const Transform& pTransform) {
    const Vector3 s = pTransform.lossyScale();
    return {s.x, s.y};
}
} // namespace

Collider2D::~Collider2D() {
    // Objects go through OnDisable before they are freed; this only guards a body of its own.
    if (mOwnBody) PhysicsWorld::Get().world().DestroyBody(mOwnBody);
    PhysicsWorld::Get().RemoveCollider(this);
}

void Collider2D::SetIsTrigger(bool pTrigger) {
    // A rebuild ends the collider's contacts and begins them anew, so an unchanged value must not
    // cause one.
    if (mIsTrigger == pTrigger) return;
    mIsTrigger = pTrigger;
    Rebuild();
}

void Collider2D::SetOffset(Vector2 pOffset) {
    if (mOffset == pOffset) return;
    mOffset = pOffset;
    Rebuild();
}

void Collider2D::SetFriction(float pFriction) {
    mFriction = pFriction;
    if (mFixture) mFixture->SetFriction(pFriction);
}

void Collider2D::SetBounciness(float pBounciness) {
    mBounciness = pBounciness;
    if (mFixture) mFixture->SetRestitution(pBounciness);
}

void Collider2D::SetDensity(float pDensity) {
    mDensity = pDensity;
    if (!mFixture) return;
    mFixture->SetDensity(pDensity);
    // Box2D does not recompute the body's mass by itself when a density changes.
    mFixture->GetBody()->ResetMassData();
}

void Collider2D::OnEnable() {
    PhysicsWorld::Get().AddCollider(this);
    Build();
}

void Collider2D::OnDisable() {
    Release();
    PhysicsWorld::Get().RemoveCollider(this);
}

void Collider2D::Rebuild() {
    Release();
    if (isActiveAndEnabled()) Build();
}

void Collider2D::Build() {
    // PhysicsWorld::Renew calls Build even on colliders that their body has already built; the
    // mFixture test keeps those from getting a second fixture.
    if (mFixture || !gameObject()) return;
    Transform* t = transform();
    b2World& world = PhysicsWorld::Get().world();
    Rigidbody2D* rb = gameObject()->GetComponent<Rigidbody2D>();
    b2Body* body = nullptr;
    if (rb && rb->hasBody()) {
        body = rb->body();
        mAttached = rb;
    } else {
        const Vector3 p = t->position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = t->eulerAngles().z * Mathf::Deg2Rad;
        mOwnBody = world.CreateBody(&def);
        mSyncedPos = {p.x, p.y};
        // Kept in degrees, as the transform gives it, while Box2D gets radians: 90 here is about
        // 1.571 there.
        mSyncedAngle = t->eulerAngles().z;
        body = mOwnBody;
    }
    b2FixtureDef def;
    def.friction = mFriction;
    def.restitution = mBounciness;
    def.density = mDensity;
    def.isSensor = mIsTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    mBuiltScale = PlanarScale(*t);
    mFixture = CreateFixture(*body, def, mBuiltScale);
    // CreateFixture can return null; a body without a shape is not kept.
    if (!mFixture && mOwnBody) {
        world.DestroyBody(mOwnBody);
        mOwnBody = nullptr;
    }
    if (!mFixture) mAttached = nullptr;
}

void Collider2D::Release() {
    if (!mFixture && !mOwnBody) return;
    b2World& world = PhysicsWorld::Get().world();
    if (mOwnBody) {
        world.DestroyBody(mOwnBody); // reports the end of its contacts first
    } else if (mAttached && mAttached->body()) {
        b2Body* body = mAttached->body();
        body->DestroyFixture(mFixture);
        body->ResetMassData();
    }
    mOwnBody = nullptr;
    // The contact ends reported above carry the old generation. Detach raises it afterwards, so
    // those exits skip this collider but can still reach the other one.
    Detach();
}

void Collider2D::Detach() {
    mFixture = nullptr;
    mAttached = nullptr;
    ++mGeneration;
}

void Collider2D::SyncBeforeStep() {
    if (!mFixture) return;
    Transform* t = transform();
    const Vector2 scale = PlanarScale(*t);
    if (scale != mBuiltScale) {
        if (ResizeInPlace(*mFixture, scale)) {
            mBuiltScale = scale;
            b2Body* body = mFixture->GetBody();
            body->ResetMassData();
            // Setting the pose it already has refreshes the broad phase for the new size now.
            body->SetTransform(body->GetPosition(), body->GetAngle());
            body->SetAwake(true);
        } else {
            // Build reads the current transform, so nothing is left to sync after this.
            Rebuild();
            return;
        }
    }
    if (!mOwnBody) return;
    const Vector3 p = t->position();
    const float angle = t->eulerAngles().z;
    // A static body that has not moved is left alone, which spares the broad phase an update.
    if (p.x == mSyncedPos.x && p.y == mSyncedPos.y && angle == mSyncedAngle) return;
    mOwnBody->SetTransform({p.x, p.y}, angle * Mathf::Deg2Rad);
    mSyncedPos = {p.x, p.y};
    mSyncedAngle = angle;
}

void Collider2D::CopyBaseTo(Collider2D& pCopy) const {
    pCopy.mIsTrigger = mIsTrigger;
    pCopy.mOffset = mOffset;
    pCopy.mFriction = mFriction;
    pCopy.mBounciness = mBounciness;
    pCopy.mDensity = mDensity;
}

} // namespace Eng
