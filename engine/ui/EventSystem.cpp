#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Graphic.h"

namespace Eng {

namespace {
EventSystem* sCurrent = nullptr;
}

EventSystem::~EventSystem() {
    if (sCurrent == this) sCurrent = nullptr;
}

EventSystem* EventSystem::current() { return sCurrent; }

void EventSystem::OnEnable() {
    if (!sCurrent) sCurrent = this;
}

void EventSystem::OnDisable() {
    if (sCurrent == this) sCurrent = nullptr;
}

Graphic* EventSystem::RaycastAt(Vector2 pScreenPos) const {
    const auto& graphics = Graphic::activeGraphics();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        if (rt->rect().Contains(rt->InverseTransformPoint(pScreenPos))) return g;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pPointerId) const {
    // Touch ids count only while that finger is down; the desktop has one finger, the pointer.
    if (pPointerId >= 0 && pPointerId >= Input::touchCount()) return false;
    return RaycastAt(Input::mousePosition()) != nullptr;
}

} // namespace Eng
