#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace Eng {

class GameObject;
class Graphic;

// Routes pointer input to the UI. At the input step of every frame the enabled event system
// replays that frame's pointer events (Input::pointerEvents, mouse and touches alike) in order:
// each event raycasts the canvases' graphics (see Canvas for the order: the topmost raycast target
// wins) and calls the handler interfaces of EventHandlers.h on the hit object or its nearest
// ancestor implementing them. Positions are screen pixels, lower-left origin.
//
// A graphic takes raycasts when it is a raycast target, active and enabled under an enabled
// canvas, inside every RectMask2D above it, seen by its canvas's camera, and every canvas group
// above it blocks raycasts. A non-interactable canvas group still blocks: controls ask
// IsInteractable themselves (Toggle, ScrollRect).
class EventSystem : public Component {
public:
    ~EventSystem() override;
    const char* TypeName() const override { return "EventSystem"; }

    // How far (pixels) a press must move before it becomes a drag.
    int pixelDragThreshold = 10;

    // The enabled event system, or null.
    static EventSystem* current();

    // Whether the pointer (mouse, or touch pPointerId while held) is over a raycast target.
    bool IsPointerOverGameObject(int pPointerId = -1) const;
    // The topmost raycast-target graphic under a screen point, or null.
    Graphic* RaycastAt(Vector2 pScreenPos) const;
    // Every raycast target under a screen point, topmost first.
    void RaycastAll(Vector2 pScreenPos, std::vector<Graphic*>& pOut) const;

    // The nearest object from pObject up whose components implement H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* pObject);
    // Calls pCall on every enabled component of pObject implementing H; true when one did.
    template <class H, class F>
    static bool Execute(GameObject* pObject, F&& pCall);
    // Execute on the nearest handler from pObject up; returns the object handled, or null.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* pObject, F&& pCall);

    // Replays this frame's pointer events; the input step calls it.
    void Process();
    void ProcessEvents();

    void OnEnable() override;
    void OnDisable() override;
    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }

private:
    struct Pointer {
        int id = 0;
        bool pressed = false;
        PointerEventData data;
        Handle<GameObject> enter, press, rawPress, drag;
    };
    Pointer& PointerFor(int pId);
    void Refresh(Pointer& pPointer);
    void HandleMove(Pointer& pPointer, Vector2 pPosition);
    void HandleDown(Pointer& pPointer, Vector2 pPosition);
    void HandleUp(Pointer& pPointer, Vector2 pPosition);
    void HandleScroll(Pointer& pPointer, Vector2 pPosition, Vector2 pDelta);
    void UpdateHover(Pointer& pPointer, GameObject* pHit);
    GameObject* HitObject(Vector2 pPosition) const;

    // Runs pCall(pContext) catching what it throws, logged naming pHost.
    static void Guarded(const Component* pHost, void (*pCall)(void*), void* pContext);

    std::vector<Pointer> mPointers;
    // A handler may turn the event system off while it runs: the pointer records it is using are
    // then dropped after the pass, not under it.
    bool mProcessing = false;
    bool mDropPointers = false;
    int mLoopCallback = 0;
};

} // namespace Eng

#include "engine/core/GameObject.h"

template <class H>
Eng::GameObject* Eng::EventSystem::GetEventHandler(GameObject* pObject) {
    for (GameObject* go = pObject; go;) {
        for (const auto& c : go->components())
            if (!c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return go;
        Transform* parent = go->transform()->parent();
        go = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

template <class H, class F>
bool Eng::EventSystem::Execute(GameObject* pObject, F&& pCall) {
    if (!pObject) return false;
    bool handled = false;
    // By index: a handler may add components.
    for (std::size_t i = 0; i < pObject->components().size(); ++i) {
        Component* c = pObject->components()[i].get();
        auto* handler = dynamic_cast<H*>(c);
        if (!handler || c->destroyed() || !c->isActiveAndEnabled()) continue;
        handled = true;
        struct Context {
            F* call;
            H* handler;
        } context{&pCall, handler};
        Guarded(
            c, [](void* p) { (*static_cast<Context*>(p)->call)(*static_cast<Context*>(p)->handler); }, &context);
    }
    return handled;
}

template <class H, class F>
Eng::GameObject* Eng::EventSystem::ExecuteHierarchy(GameObject* pObject, F&& pCall) {
    GameObject* target = GetEventHandler<H>(pObject);
    if (target) Execute<H>(target, std::forward<F>(pCall));
    return target;
}
