#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ColliderPointer.h"
#include "framework/events/TvGameAction.h"

namespace Lorq {

// Mouse down and up on a scene object's collider, ignored while the pointer is over the UI: a down
// over the UI calls nothing, and its up calls nothing either. The engine's pointer-over-collider
// path (Eng::ColliderPointer) delivers them; OnMouseDown / OnMouseUp are the same, callable directly.
class UThreeDListener : public Eng::Component, public Eng::IColliderPointerHandler {
public:
    const char* TypeName() const override { return "UThreeDListener"; }

    TvGameAction<Eng::GameObject*, int> onDown;
    TvGameAction<Eng::GameObject*, int> onUp;
    int mData = -1;

    // A new listener on an object without a collider logs "Can Not Found Collier" and never hears anything.
    static UThreeDListener* Get(Eng::GameObject* pGo);
    static UThreeDListener* Get(Eng::Component* pComp);
    static UThreeDListener* Get(Eng::GameObject* pGo, int pData);
    static UThreeDListener* Get(Eng::Component* pComp, int pData);

    void OnMouseDown();
    void OnMouseUp();
    void OnColliderPointerDown(const Eng::ColliderPointerEvent& pEvent) override;
    void OnColliderPointerUp(const Eng::ColliderPointerEvent& pEvent) override;

private:
    bool mDownOverUI = false;
};

} // namespace Lorq
