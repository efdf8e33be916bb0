/*
 * Answers whether a control may take input now, from its flag, its active state and its canvas
 * groups, and holds the field table that derived controls start from.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace Eng {

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled() && CanvasGroup::Resolve(transform()).interactable; }

const ComponentFields& Selectable::Fields() {
    static const ComponentFields sFields = ComponentFields::Of<Selectable>("Selectable", nullptr,
                                                                           {{"interactable", &Selectable::interactable}});
    return sFields;
}

} // namespace Eng
