#pragma once
#include <cstdint>

#include "engine/math/Vector2.h"

namespace Eng {

// Settings of the 2D physics world. The world steps once per physics step of the player loop
// (Time::fixedDeltaTime, 0.02 s); gravity and iterations are read at every step.
class Physics2D {
public:
    static constexpr int kLayerCount = 32;

    static inline Vector2 gravity{0, -9.81f};
    static inline int velocityIterations = 8;
    static inline int positionIterations = 3;

    // Layers are the scene objects' layer numbers (0..31); all pairs collide by default.
    static void IgnoreLayerCollision(int pLayerA, int pLayerB, bool pIgnore = true);
    static bool GetIgnoreLayerCollision(int pLayerA, int pLayerB);

    // Back to the defaults above; every layer collides with every other.
    static void ResetSettings();

    // Makes Rigidbody2D and the colliders known to object templates, by their class names:
    //   { "type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0, "drag": 0,
    //     "angularDrag": 0.05, "freezeRotation": false, "continuous": false }
    //   { "type": "CircleCollider2D", "radius": 0.5, "offset": [0, 0], "isTrigger": false,
    //     "friction": 0.4, "bounciness": 0, "density": 1 }
    //   BoxCollider2D "size": [w, h]; PolygonCollider2D and EdgeCollider2D "points": [[x, y], ...]
    static void RegisterComponents();

    // Physics steps run since the engine booted (for tests and tools).
    static std::int64_t stepCount();

private:
    static inline std::uint32_t sIgnoreMasks[kLayerCount] = {};
};

} // namespace Eng
