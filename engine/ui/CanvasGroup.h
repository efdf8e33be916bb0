#pragma once
#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"

namespace Eng {

class Transform;

// Alpha and input switches for an object and everything under it. Groups multiply down the
// hierarchy: a graphic's alpha is its colour's alpha times every enclosing group's alpha, and it
// is interactable (and blocks raycasts) only when every enclosing group allows it. A group with
// ignoreParentGroups stops the walk there.
class CanvasGroup : public Component {
public:
    const char* TypeName() const override { return "CanvasGroup"; }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined state of the groups on pTransform and its ancestors (enabled groups only).
    static State Resolve(const Transform* pTransform);

    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }
};

} // namespace Eng
