#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace Eng {

namespace {
b2BodyType ToBox2D(RigidbodyType2D pType) {
    switch (pType) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
b2Vec2 ToB2(Vector2 pV) { return {pV.x, pV.y}; }
Vector2 FromB2(const b2Vec2& pV) { return {pV.x, pV.y}; }

// The enabled colliders on pGo, by index: building one calls no game code.
template <class F>
void ForEachCollider(GameObject* pGo, F pEach) {
    // The index is checked against the current size on each turn, so no iterator is held while
    // pEach runs.
    const auto& components = pGo->components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* c = dynamic_cast<Collider2D*>(components[i].get()); c && c->isActiveAndEnabled()) pEach(c);
}
} // namespace

Rigidbody2D::~Rigidbody2D() {
    DestroyBody();
    PhysicsWorld::Get().RemoveRigidbody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D pType) {
    mType = pType;
    if (mBody) {
        mBody->SetType(ToBox2D(pType));
        mBody->SetAwake(pType != RigidbodyType2D::Static);
    }
}

void Rigidbody2D::SetGravityScale(float pScale) {
    mGravityScale = pScale;
    if (mBody) {
        mBody->SetGravityScale(pScale);
        // Box2D skips sleeping bodies, so a resting body would not react to the new gravity until
        // something else woke it.
        mBody->SetAwake(true);
    }
}

Vector2 Rigidbody2D::velocity() const { return mBody ? FromB2(mBody->GetLinearVelocity()) : mVelocity; }

void Rigidbody2D::SetVelocity(Vector2 pVelocity) {
    // The stored value feeds the next CreateBody. While a body exists, velocity() reads the body
    // instead, and DestroyBody overwrites this field with the body's last speed.
    mVelocity = pVelocity;
    if (mBody) mBody->SetLinearVelocity(ToB2(pVelocity));
}

float Rigidbody2D::angularVelocity() const { return mBody ? mBody->GetAngularVelocity() * Mathf::Rad2Deg : mAngularVelocity; }

void Rigidbody2D::SetAngularVelocity(float pDegrees) {
    mAngularVelocity = pDegrees;
    // Box2D wants radians per second: 180 degrees becomes about 3.14.
    if (mBody) mBody->SetAngularVelocity(pDegrees * Mathf::Deg2Rad);
}

void Rigidbody2D::SetDrag(float pDrag) {
    mDrag = pDrag;
    if (mBody) mBody->SetLinearDamping(pDrag);
}

void Rigidbody2D::SetAngularDrag(float pDrag) {
    mAngularDrag = pDrag;
    if (mBody) mBody->SetAngularDamping(pDrag);
}

void Rigidbody2D::SetFreezeRotation(bool pFreeze) {
    mFreezeRotation = pFreeze;
    if (mBody) mBody->SetFixedRotation(pFreeze);
}

void Rigidbody2D::SetContinuous(bool pContinuous) {
    mContinuous = pContinuous;
    if (mBody) mBody->SetBullet(pContinuous);
}

float Rigidbody2D::mass() const { return mBody ? mBody->GetMass() : 0; }

Vector2 Rigidbody2D::position() const {
    if (mBody) return FromB2(mBody->GetPosition());
    const Vector3 p = transform() ? transform()->position() : Vector3{};
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    // Box2D does not wrap the angle, so a body that has spun on can read past 360 here.
    if (mBody) return mBody->GetAngle() * Mathf::Rad2Deg;
    return transform() ? transform()->eulerAngles().z : 0;
}

void Rigidbody2D::AddForce(Vector2 pForce, ForceMode2D pMode) {
    // Without a body the force is dropped, not kept for later as a velocity would be.
    if (!mBody) return;
    if (pMode == ForceMode2D::Impulse) mBody->ApplyLinearImpulseToCenter(ToB2(pForce), true);
    else mBody->ApplyForceToCenter(ToB2(pForce), true);
}

void Rigidbody2D::AddRelativeForce(Vector2 pForce, ForceMode2D pMode) {
    if (!mBody) return;
    // GetWorldVector only turns the vector and adds no position: on a body turned by 90 degrees,
    // (1, 0) becomes (0, 1).
    AddForce(FromB2(mBody->GetWorldVector(ToB2(pForce))), pMode);
}

void Rigidbody2D::AddTorque(float pTorque, ForceMode2D pMode) {
    if (!mBody) return;
    if (pMode == ForceMode2D::Impulse) mBody->ApplyAngularImpulse(pTorque, true);
    else mBody->ApplyTorque(pTorque, true);
}

// No body counts as asleep, so IsAwake is false for a disabled component.
bool Rigidbody2D::IsSleeping() const { return mBody ? !mBody->IsAwake() : true; }
void Rigidbody2D::Sleep() {
    if (mBody) mBody->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
    if (mBody) mBody->SetAwake(true);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Get().AddRigidbody(this);
    CreateBody();
}

void Rigidbody2D::OnDisable() {
    DestroyBody();
    PhysicsWorld::Get().RemoveRigidbody(this);
    // Only the body was switched off: its colliders stand on their own as static shapes.
    if (gameObject() && gameObject()->activeInHierarchy()) ForEachCollider(gameObject(), [](Collider2D* c) { c->Build(); });
}

void Rigidbody2D::CreateBody() {
    // A second call while a body exists does nothing, so the live body is not leaked or replaced.
    if (mBody || !gameObject()) return;
    Transform* t = transform();
    const Vector3 p = t->position();
    b2BodyDef def;
    def.type = ToBox2D(mType);
    def.position.Set(p.x, p.y);
    def.angle = t->eulerAngles().z * Mathf::Deg2Rad;
    def.linearVelocity = ToB2(mVelocity);
    def.angularVelocity = mAngularVelocity * Mathf::Deg2Rad;
    def.linearDamping = mDrag;
    def.angularDamping = mAngularDrag;
    def.fixedRotation = mFreezeRotation;
    def.bullet = mContinuous;
    def.gravityScale = mGravityScale;
    mBody = PhysicsWorld::Get().world().CreateBody(&def);
    // The body starts at the transform's pose, so the first PullTransform finds nothing to move.
    mSyncedPos = {p.x, p.y};
    mSyncedRot = t->rotation();
    // Colliders already standing on their own join this body.
    ForEachCollider(gameObject(), [](Collider2D* c) {
        c->Release();
        c->Build();
    });
}

void Rigidbody2D::DestroyBody() {
    if (!mBody) return;
    mVelocity = FromB2(mBody->GetLinearVelocity());
    mAngularVelocity = mBody->GetAngularVelocity() * Mathf::Rad2Deg;
    b2Body* body = mBody;
    mBody = nullptr;
    PhysicsWorld::Get().world().DestroyBody(body); // reports the end of its contacts first
    // Its fixtures went with it; the colliders learn it after the ends were recorded.
    if (!gameObject()) return;
    const auto& components = gameObject()->components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* c = dynamic_cast<Collider2D*>(components[i].get()); c && c->mAttached == this) c->Detach();
}

void Rigidbody2D::PullTransform() {
    if (!mBody) return;
    Transform* t = transform();
    const Vector3 p = t->position();
    const Quaternion r = t->rotation();
    // Exact comparison works because the synced values were read from the same transform. The z
    // position is left out, as the body has none.
    if (p.x == mSyncedPos.x && p.y == mSyncedPos.y && r == mSyncedRot) return;
    mBody->SetTransform({p.x, p.y}, t->eulerAngles().z * Mathf::Deg2Rad);
    if (mType != RigidbodyType2D::Static) mBody->SetAwake(true);
    mSyncedPos = {p.x, p.y};
    mSyncedRot = r;
}

void Rigidbody2D::PushTransform() {
    // A sleeping body has not moved and a static one is not moved by the simulation, so the
    // transform keeps its pose.
    if (!mBody || !mBody->IsAwake() || mType == RigidbodyType2D::Static) return;
    Transform* t = transform();
    const b2Vec2& p = mBody->GetPosition();
    // The body knows only x and y, so the object's depth is carried over.
    t->SetPosition({p.x, p.y, t->position().z});
    if (!mFreezeRotation) {
        // A turn by a about z is the quaternion (0, 0, sin(a/2), cos(a/2)); 90 degrees gives about
        // (0, 0, 0.707, 0.707). With frozen rotation the transform's own rotation stays untouched.
        const float half = mBody->GetAngle() / 2;
        t->SetRotation({0, 0, std::sin(half), std::cos(half)});
    }
    // What the transform reads back, so that only a real move by game code counts as one.
    const Vector3 back = t->position();
    mSyncedPos = {back.x, back.y};
    mSyncedRot = t->rotation();
}

std::shared_ptr<Component> Rigidbody2D::Clone() const {
    // Only settings and stored speeds are copied. The copy has no body until its own OnEnable
    // makes one.
    auto copy = std::make_shared<Rigidbody2D>();
    copy->mType = mType;
    copy->mGravityScale = mGravityScale;
    copy->mDrag = mDrag;
    copy->mAngularDrag = mAngularDrag;
    copy->mFreezeRotation = mFreezeRotation;
    copy->mContinuous = mContinuous;
    copy->mVelocity = mVelocity;
    copy->mAngularVelocity = mAngularVelocity;
    return copy;
}

} // namespace Eng
