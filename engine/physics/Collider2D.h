#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace Eng {

class Rigidbody2D;

// Base of the 2D colliders. A collider joins the Rigidbody2D on its own object; without one it
// makes a static body of its own that follows its transform. The shape scales with the object.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return mIsTrigger; }
    void SetIsTrigger(bool pTrigger);
    Vector2 offset() const { return mOffset; }
    void SetOffset(Vector2 pOffset);
    float friction() const { return mFriction; }
    void SetFriction(float pFriction);
    float bounciness() const { return mBounciness; }
    void SetBounciness(float pBounciness);
    float density() const { return mDensity; }
    void SetDensity(float pDensity);

    // The body this collider is part of, or null for a static collider of its own.
    Rigidbody2D* attachedRigidbody() const { return mAttached; }
    bool hasShape() const { return mFixture != nullptr; }
    // Bumped each time the shape is taken down: events recorded before no longer reach it.
    std::uint32_t generation() const { return mGeneration; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;
    // Adds this collider's fixture to pBody; pDef carries the material, filter and user data.
    virtual b2Fixture* CreateFixture(b2Body& pBody, b2FixtureDef& pDef, Vector2 pScale) = 0;
    // Adapts the existing fixture to a new scale without rebuilding it (keeps its contacts).
    virtual bool ResizeInPlace(b2Fixture& /*pFixture*/, Vector2 /*pScale*/) { return false; }
    // Takes the shape down and builds it again with the current settings.
    void Rebuild();
    void CopyBaseTo(Collider2D& pCopy) const;

private:
    friend class Rigidbody2D;
    friend class PhysicsWorld;

    void Build();
    void Release();
    // The attached body was destroyed together with this collider's fixture.
    void Detach();
    // Before a world step: scale changes, and a static body's transform moves.
    void SyncBeforeStep();

    bool mIsTrigger = false;
    Vector2 mOffset;
    float mFriction = 0.4f;
    float mBounciness = 0;
    float mDensity = 1;

    b2Fixture* mFixture = nullptr;
    b2Body* mOwnBody = nullptr;
    Rigidbody2D* mAttached = nullptr;
    Vector2 mBuiltScale{1, 1};
    Vector2 mSyncedPos;
    float mSyncedAngle = 0;
    std::uint32_t mGeneration = 0;
};

} // namespace Eng
