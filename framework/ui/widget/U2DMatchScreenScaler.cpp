/*
 * Sets the object's scale once from a measured width. The rectangle measured is the target handle
 * if set, else the one at the template path, else the main canvas.
 */
#include "framework/ui/widget/U2DMatchScreenScaler.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/base/GameConst.h"
#include "framework/resources/TransformHub.h"
#include "framework/ui/TemplatePath.h"

namespace Lorq {

void U2DMatchScreenScaler::Awake() {
    // A target set in code wins over the path. A path that finds nothing, or no rectangle, leaves
    // the handle empty and the canvas is measured.
    if (!mTargetPath.empty() && !target)
        if (auto* rt = dynamic_cast<Eng::RectTransform*>(TemplatePath::Find(transform(), mTargetPath)))
            target = std::static_pointer_cast<Eng::RectTransform>(rt->shared_from_this());
    Eng::RectTransform* measured = target.Get();
    if (!measured) {
        measured = dynamic_cast<Eng::RectTransform*>(TransformHub::mainCanvas.Get());
        // The canvas follows the screen at its next draw; measure what it will be.
        if (auto* c = measured ? measured->gameObject()->GetComponent<Eng::Canvas>() : nullptr) c->UpdateRootLayout();
    }
    if (!measured) return;
    const float s = measured->rect().width / GameConst::kUIWidth;
    // Replaces the authored scale: a width of 900 gives 1.25, and an extra of 0.1 makes it 1.35.
    // At 720 or less nothing is set, extra included.
    if (s > 1) transform()->SetLocalScale({s + extra.x, s + extra.y, s + extra.z});
}

const Eng::ComponentFields& U2DMatchScreenScaler::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<U2DMatchScreenScaler>(
        "U2DMatchScreenScaler", nullptr,
        {
            {"extra", &U2DMatchScreenScaler::extra},
            {"target", &U2DMatchScreenScaler::mTargetPath},
        });
    return sFields;
}

} // namespace Lorq
