#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

class b2Body;

namespace Eng {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A Box2D body that moves its object. Settings apply at once and survive disabling: the body is
// destroyed on disable and made again, with the same settings and velocity, on enable. Moving
// the transform moves the body before the next step.
class Rigidbody2D : public Component {
public:
    const char* TypeName() const override { return "Rigidbody2D"; }
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return mType; }
    void SetBodyType(RigidbodyType2D pType);
    float gravityScale() const { return mGravityScale; }
    void SetGravityScale(float pScale);
    Vector2 velocity() const;
    void SetVelocity(Vector2 pVelocity);
    float angularVelocity() const; // degrees per second
    void SetAngularVelocity(float pDegrees);
    float drag() const { return mDrag; }
    void SetDrag(float pDrag);
    float angularDrag() const { return mAngularDrag; }
    void SetAngularDrag(float pDrag);
    bool freezeRotation() const { return mFreezeRotation; }
    void SetFreezeRotation(bool pFreeze);
    // Continuous collision against other moving bodies (Box2D's bullet flag).
    bool continuous() const { return mContinuous; }
    void SetContinuous(bool pContinuous);

    float mass() const;
    Vector2 position() const;
    float rotation() const; // degrees

    // A force for the next step (Force) or a change of momentum now (Impulse), in world axes.
    void AddForce(Vector2 pForce, ForceMode2D pMode = ForceMode2D::Force);
    // As AddForce, in the body's own axes.
    void AddRelativeForce(Vector2 pForce, ForceMode2D pMode = ForceMode2D::Force);
    void AddTorque(float pTorque, ForceMode2D pMode = ForceMode2D::Force);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();

    bool hasBody() const { return mBody != nullptr; }
    b2Body* body() const { return mBody; }

    void OnEnable() override;
    void OnDisable() override;
    std::shared_ptr<Component> Clone() const override;

private:
    friend class PhysicsWorld;

    void CreateBody();
    void DestroyBody();
    void PullTransform();
    void PushTransform();

    RigidbodyType2D mType = RigidbodyType2D::Dynamic;
    float mGravityScale = 1;
    float mDrag = 0;
    float mAngularDrag = 0.05f;
    bool mFreezeRotation = false;
    bool mContinuous = false;
    // Kept while there is no body.
    Vector2 mVelocity;
    float mAngularVelocity = 0;

    b2Body* mBody = nullptr;
    // The transform's world pose as last written or read: only a change by game code moves the body.
    Vector2 mSyncedPos;
    Quaternion mSyncedRot;
};

} // namespace Eng
