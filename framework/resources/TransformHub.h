#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Lorq {

// The shared scene anchors: UI camera, event system, canvas and UI layer roots (set by the window
// framework), the sound root (set by the sound module), the window size, and the pool parent.
// Anchors are weak: a destroyed anchor reads as null. The camera, event system and canvas are
// kept as the transforms of their objects.
class TransformHub {
public:
    static inline Eng::Handle<Eng::Transform> uiCamera;
    static inline Eng::Handle<Eng::Transform> eventSystem;
    static inline Eng::Handle<Eng::Transform> mainCanvas;
    static inline Eng::Handle<Eng::Transform> rootUI;
    static inline Eng::Handle<Eng::Transform> bottomUI;
    static inline Eng::Handle<Eng::Transform> middleUI;
    static inline Eng::Handle<Eng::Transform> topUI;
    static inline Eng::Handle<Eng::Transform> screenUI;
    static inline Eng::Handle<Eng::Transform> rootSound;
    static inline float winHeight = 0;
    static inline float winWidth = 0;

    // "GoPool": parent of pooled things, created on first use and kept across scene loads.
    static Eng::Transform* poolTransform();

    // A handle for an anchor setter: TransformHub::rootSound = TransformHub::HandleOf(t).
    static Eng::Handle<Eng::Transform> HandleOf(Eng::Transform* pTransform);

private:
    static inline Eng::Handle<Eng::Transform> sPoolTransform;
};

} // namespace Lorq
