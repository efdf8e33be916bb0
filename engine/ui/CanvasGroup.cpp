/*
 * Combines the canvas groups that affect an object by climbing from it to the root, and describes
 * the component's fields. Nothing is cached, so a changed group counts from the next Resolve.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Eng {

// Starts from full alpha with both switches on, which is also the result for a null transform or
// when no group is found. Two nested groups of alpha 0.5 give 0.25.
CanvasGroup::State CanvasGroup::Resolve(const Transform* pTransform) {
    State state;
    for (const Transform* t = pTransform; t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject()->components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c.get());
            if (!group || group->destroyed() || !group->enabled()) continue;
            state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            // Only noted here, so that the remaining groups on the same object still count; the
            // climb ends after this object.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return state;
}

const ComponentFields& CanvasGroup::Fields() {
    static const ComponentFields sFields = ComponentFields::Of<CanvasGroup>("CanvasGroup", nullptr,
                                                                            {
                                                                                {"alpha", &CanvasGroup::alpha},
                                                                                {"interactable", &CanvasGroup::interactable},
                                                                                {"blocksRaycasts", &CanvasGroup::blocksRaycasts},
                                                                                {"ignoreParentGroups", &CanvasGroup::ignoreParentGroups},
                                                                            });
    return sFields;
}

} // namespace Eng
