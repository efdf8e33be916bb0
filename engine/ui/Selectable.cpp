/*
 * Adds the object's active state and its canvas groups to the control's own flag.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace Eng {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::Resolve(transform()).interactable;
}

} // namespace Eng
