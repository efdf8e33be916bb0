#pragma once
#include "engine/math/Vector2.h"

namespace Eng {

class GameObject;

// One pointer's state as the event system hands it to handlers. Positions are screen pixels from
// the lower-left corner (the 720 x 1280 layout space in the window back end). The object fields
// name the objects that received this pointer's events; they are valid during the call.
struct PointerEventData {
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = -1; // -1, -2, -3: mouse buttons; 0 and up: touches
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;         // since this pointer's previous event
    Vector2 pressPosition; // where the press began
    Vector2 scrollDelta;   // wheel steps of a Scroll event (y > 0 away from the user), else zero
    float clickTime = 0;   // real time of the last click
    int clickCount = 0;    // clicks in a row (within 0.3 s of each other)
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    GameObject* pointerEnter = nullptr;          // the object under the pointer (the hovered handler's)
    GameObject* pointerPress = nullptr;          // the object that took the press
    GameObject* rawPointerPress = nullptr;       // the raycast hit of the press
    GameObject* pointerDrag = nullptr;           // the object being dragged
    GameObject* pointerCurrentRaycast = nullptr; // the topmost raycast target now
    GameObject* pointerPressRaycast = nullptr;   // the topmost raycast target at the press

    // A handler may mark the event used; the event system resets it for every event.
    bool used = false;
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

} // namespace Eng
