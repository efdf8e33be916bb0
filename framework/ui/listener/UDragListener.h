/*
 * Turns the engine's four drag callbacks on a control into actions that other code can subscribe
 * to, so following a drag needs no component class of its own. Each handler passes the event data
 * straight on and keeps no state between calls; an action that tests empty is skipped.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "framework/events/TvGameAction.h"

namespace Lorq {

// Begin-drag, drag, end-drag and drop on a control, forwarded as they come.
class UDragListener : public Eng::Component,
                      public Eng::IBeginDragHandler,
                      public Eng::IDragHandler,
                      public Eng::IEndDragHandler,
                      public Eng::IDropHandler {
public:
    const char* TypeName() const override { return "UDragListener"; }

    // The data goes by non-const reference, so a subscriber works on the engine's own event
    // object, not on a copy.
    TvGameAction<Eng::PointerEventData&> onBegine;
    TvGameAction<Eng::PointerEventData&> onDrag;
    TvGameAction<Eng::PointerEventData&> onEnd;
    TvGameAction<Eng::PointerEventData&> onDrop;

    static UDragListener* Get(Eng::GameObject* pGo);
    static UDragListener* Get(Eng::Component* pComp);

    void OnBeginDrag(Eng::PointerEventData& pData) override {
        if (onBegine) onBegine.Invoke(pData);
    }
    void OnDrag(Eng::PointerEventData& pData) override {
        if (onDrag) onDrag.Invoke(pData);
    }
    void OnEndDrag(Eng::PointerEventData& pData) override {
        if (onEnd) onEnd.Invoke(pData);
    }
    void OnDrop(Eng::PointerEventData& pData) override {
        if (onDrop) onDrop.Invoke(pData);
    }
};

} // namespace Lorq
