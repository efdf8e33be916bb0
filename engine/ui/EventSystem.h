#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Eng {

class Graphic;

// Routes pointer input to the UI. Screen-space canvases are assumed: a UI rectangle's world
// position is in screen pixels, origin at the lower-left corner.
class EventSystem : public Component {
public:
    ~EventSystem() override;
    const char* TypeName() const override { return "EventSystem"; }

    // The enabled event system, or null.
    static EventSystem* current();

    // Whether the pointer (mouse, or touch pPointerId while held) is over a raycast target.
    bool IsPointerOverGameObject(int pPointerId = -1) const;
    // The topmost raycast-target graphic under a screen point (the last enabled wins), or null.
    Graphic* RaycastAt(Vector2 pScreenPos) const;

    void OnEnable() override;
    void OnDisable() override;
    std::shared_ptr<Component> Clone() const override { return std::make_shared<EventSystem>(); }
};

} // namespace Eng
