/*
 * Scales the object by the width of a measured rectangle relative to the reference width. FromJson
 * keeps the target only as a path, and Awake resolves it once the object has a place in the tree,
 * then measures and scales.
 */
#include "framework/ui/widget/U2DMatchScreenScaler.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/base/GameConst.h"
#include "framework/resources/TransformHub.h"
#include "framework/ui/TemplatePath.h"

namespace Lorq {

void U2DMatchScreenScaler::FromJson(const nlohmann::ordered_json& pData) {
    if (auto it = pData.find("extra"); it != pData.end()) {
        if (!it->is_array() || it->size() != 3) throw std::runtime_error("extra: expected [x, y, z]");
        extra = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    }
    mTargetPath = pData.value("target", std::string());
}

void U2DMatchScreenScaler::Awake() {
    // A target already set in code wins over the template path.
    if (!mTargetPath.empty() && !target)
        if (auto* rt = dynamic_cast<Eng::RectTransform*>(TemplatePath::Find(transform(), mTargetPath)))
            target = std::static_pointer_cast<Eng::RectTransform>(rt->shared_from_this());
    Eng::RectTransform* measured = target.Get();
    // The main canvas also stands in when the path finds nothing or something that is not a
    // RectTransform.
    if (!measured) {
        measured = dynamic_cast<Eng::RectTransform*>(TransformHub::mainCanvas.Get());
        // The canvas follows the screen at its next draw; measure what it will be.
        if (auto* c = measured ? measured->gameObject()->GetComponent<Eng::Canvas>() : nullptr) c->UpdateRootLayout();
    }
    if (!measured) return;
    const float s = measured->rect().width / GameConst::kUIWidth;
    // Replaces the authored scale: width 900 gives 1.25, and an extra of 0.1 makes 1.35. At 720 or
    // narrower neither the scale nor extra is applied.
    if (s > 1) transform()->SetLocalScale({s + extra.x, s + extra.y, s + extra.z});
}

std::shared_ptr<Eng::Component> U2DMatchScreenScaler::Clone() const {
    auto copy = std::make_shared<U2DMatchScreenScaler>();
    copy->extra = extra;
    copy->mTargetPath = mTargetPath;
    return copy;
}

} // namespace Lorq
