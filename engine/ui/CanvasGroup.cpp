/*
 * Combines the enabled groups from a transform upwards, ending at the root or at an object whose
 * group ignores its parents. Nothing is cached, so each Resolve repeats the walk.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Eng {

CanvasGroup::State CanvasGroup::Resolve(const Transform* pTransform) {
    State state;
    for (const Transform* t = pTransform; t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject()->components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c.get());
            if (!group || group->destroyed() || !group->enabled()) continue;
            // Clamped before multiplying, so an alpha of 2 counts as 1; two groups at 0.5 give
            // 0.25.
            state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            // Only noted here, so other groups on the same object still count.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return state;
}

std::shared_ptr<Component> CanvasGroup::Clone() const {
    auto g = std::make_shared<CanvasGroup>();
    g->alpha = alpha;
    g->interactable = interactable;
    g->blocksRaycasts = blocksRaycasts;
    g->ignoreParentGroups = ignoreParentGroups;
    return g;
}

} // namespace Eng
