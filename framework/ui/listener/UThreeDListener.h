#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/events/TvGameAction.h"

namespace Lorq {

// Mouse down and up on a scene object's collider, ignored while the pointer is over the UI.
// OnMouseDown / OnMouseUp are the collider's mouse events; the engine's physics calls them.
class UThreeDListener : public Eng::Component {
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

private:
    bool mDownOverUI = false;
};

} // namespace Lorq
