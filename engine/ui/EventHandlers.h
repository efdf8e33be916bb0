#pragma once
#include "engine/ui/PointerEventData.h"

namespace Eng {

// Pointer event interfaces: a component implements the ones it wants and the event system calls
// them on the object under the pointer, or on its nearest ancestor that implements them (so a
// button's label passes its clicks to the button).
//
//   class UClickListener : public Eng::Component, public Eng::IPointerClickHandler {
//       void OnPointerClick(Eng::PointerEventData& pData) override { ... }
//   };
//
// Order for one press: PointerDown; then, if the pointer moves past the drag threshold with a
// drag handler found, InitializePotentialDrag (at the press), BeginDrag, Drag per move; on release
// PointerUp to the pressed object, PointerClick when released over the object that took the press
// (and no other object took the drag), Drop to the object under the pointer, EndDrag. Enter and
// Exit follow the hovered object (mouse motion, or a touch while it is down). A wheel step goes
// as Scroll (PointerEventData::scrollDelta) to the nearest scroll handler at or above the topmost
// raycast target under the mouse.
struct IEventSystemHandler {
    virtual ~IEventSystemHandler() = default;
};
struct IPointerEnterHandler : virtual IEventSystemHandler {
    virtual void OnPointerEnter(PointerEventData& pData) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler {
    virtual void OnPointerExit(PointerEventData& pData) = 0;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
    virtual void OnPointerDown(PointerEventData& pData) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
    virtual void OnPointerUp(PointerEventData& pData) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
    virtual void OnPointerClick(PointerEventData& pData) = 0;
};
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
    virtual void OnInitializePotentialDrag(PointerEventData& pData) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
    virtual void OnBeginDrag(PointerEventData& pData) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
    virtual void OnDrag(PointerEventData& pData) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
    virtual void OnEndDrag(PointerEventData& pData) = 0;
};
struct IDropHandler : virtual IEventSystemHandler {
    virtual void OnDrop(PointerEventData& pData) = 0;
};
struct IScrollHandler : virtual IEventSystemHandler {
    virtual void OnScroll(PointerEventData& pData) = 0;
};

} // namespace Eng
