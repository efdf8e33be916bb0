#pragma once
#include "engine/math/Vector2.h"

namespace Eng {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;  // world position
    Vector2 normal; // from this object's collider towards the other
};

// What a component learns about a contact with another object. Seen from the receiver: collider
// and gameObject are the other side, otherCollider is the receiver's own. Valid during the call.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr; // the other side's body, null for a static collider
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector2 relativeVelocity; // the other side's velocity minus the receiver's
    int contactCount = 0;
    ContactPoint2D contacts[2];
};

} // namespace Eng
