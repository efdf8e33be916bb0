/*
 * Adjusts the object's size or position once, on full-screen devices. FromJson reads the kind of
 * adjustment, the kind of transform and the amounts, and Start picks the branch where both kinds
 * match. The target path is resolved only in Start, so a clone carries the path and finds its own
 * target.
 */
#include "framework/ui/widget/UIphoneXAdapter.h"

#include <cmath>
#include <stdexcept>

#include "framework/app/TovlinApp.h"
#include "framework/ui/TemplatePath.h"

namespace Lorq {

namespace {
// Names count from 1 in list order, so pNames must follow the enum's order: "Pos", second in its
// list, gives 2. An integer is taken as it is, a missing key gives pDefault, and an unknown name
// throws.
int ReadEnum(const nlohmann::ordered_json& pData, const char* pKey, std::initializer_list<const char*> pNames, int pDefault) {
    auto it = pData.find(pKey);
    if (it == pData.end()) return pDefault;
    if (it->is_number_integer()) return it->get<int>();
    int v = 1;
    for (const char* name : pNames) {
        if (*it == name) return v;
        ++v;
    }
    throw std::runtime_error(std::string(pKey) + ": not a known value");
}
} // namespace

void UIphoneXAdapter::FromJson(const nlohmann::ordered_json& pData) {
    type = static_cast<XAdapterType>(ReadEnum(pData, "adapterType", {"Height", "Pos", "TargetHeight", "RateHeight"}, static_cast<int>(type)));
    handle = static_cast<HandleType>(ReadEnum(pData, "handle", {"TwoD", "RectTransform"}, static_cast<int>(handle)));
    pos = pData.value("pos", pos);
    height = pData.value("height", height);
    mTargetPath = pData.value("targetTransform", std::string());
}

void UIphoneXAdapter::Start() {
    if (!TovlinApp::isFullScreen) return;
    // A target already set in code wins over the template path.
    if (!mTargetPath.empty() && !targetTransform)
        if (Eng::Transform* t = TemplatePath::Find(transform(), mTargetPath))
            targetTransform = std::static_pointer_cast<Eng::Transform>(t->shared_from_this());
    // Null on a plain transform, which leaves only the Pos branch for TwoD able to act.
    auto* rt = dynamic_cast<Eng::RectTransform*>(transform());
    if (type == XAdapterType::Height && handle == HandleType::RectTransform && rt) {
        // Adds to the authored size: a y of 100 with height 53 becomes 153.
        rt->SetSizeDelta({rt->sizeDelta().x, rt->sizeDelta().y + height});
    } else if (type == XAdapterType::Pos && handle == HandleType::TwoD) {
        Eng::Vector3 p = transform()->localPosition();
        transform()->SetLocalPosition({p.x, p.y + pos, p.z});
    } else if (type == XAdapterType::Pos && handle == HandleType::RectTransform && rt) {
        rt->SetAnchoredPosition({rt->anchoredPosition().x, rt->anchoredPosition().y + pos});
    } else if (type == XAdapterType::TargetHeight && handle == HandleType::RectTransform && rt && targetTransform) {
        // The height becomes the straight distance between the two local positions, so (0, 0) and
        // (30, 40) give 50. The positions compare directly only when both objects have the same
        // parent space.
        const Eng::Vector3 a = rt->localPosition(), b = targetTransform->localPosition();
        rt->SetSizeDelta({rt->rect().width, std::hypot(a.x - b.x, a.y - b.y)});
    }
}

std::shared_ptr<Eng::Component> UIphoneXAdapter::Clone() const {
    auto copy = std::make_shared<UIphoneXAdapter>();
    copy->type = type;
    copy->handle = handle;
    copy->pos = pos;
    copy->height = height;
    copy->mTargetPath = mTargetPath;
    return copy;
}

} // namespace Lorq
