#pragma once
#include "engine/math/Vector2.h"

namespace Eng {

class Collider2D;
class GameObject;

// What a collider pointer handler receives: the primary pointer (mouse button 0, or the first
// touch) in screen pixels and in the main camera's world.
struct ColliderPointerEvent {
    int pointerId = -1; // -1: mouse button 0; 0: the first touch
    Vector2 screenPosition;
    Vector2 worldPosition;
};

// Components on an object with a 2D collider implement this to hear the primary pointer go down
// on that collider and come up again (the phone engine's mouse events on colliders). The up goes
// to the object that took the down, wherever the pointer is then.
struct IColliderPointerHandler {
    virtual ~IColliderPointerHandler() = default;
    virtual void OnColliderPointerDown(const ColliderPointerEvent& pEvent) = 0;
    virtual void OnColliderPointerUp(const ColliderPointerEvent& pEvent) = 0;
};

// The pointer-over-collider path. At the input step of every frame (once a collider exists) the
// primary pointer's downs and ups are turned into world points through the main camera and the
// physics world is asked which enabled colliders (triggers too) contain the point; the topmost
// one's object (highest SpriteRenderer sortingOrder, then nearest the camera) gets OnColliderPointerDown on each of its enabled handlers. UI over the point does not
// stop it: handlers ask the event system themselves.
class ColliderPointer {
public:
    // The topmost collider containing a world point, or null.
    static Collider2D* OverlapPoint(Vector2 pWorld);
    // This frame's pointer events; the physics world calls it from the input step.
    static void Process();
    static void Reset();
};

} // namespace Eng
