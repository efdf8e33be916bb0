/*
 * Moves or resizes one element by a rule picked from type and handle together, when the app is
 * full screen. Start first resolves the optional target path, then takes at most one branch. The
 * Height and Pos rules add to the authored values, while TargetHeight computes the size afresh.
 */
#include "framework/ui/widget/UIphoneXAdapter.h"

#include <cmath>
#include <stdexcept>

#include "framework/app/TovlinApp.h"
#include "framework/ui/TemplatePath.h"

namespace Lorq {

void UIphoneXAdapter::Start() {
    // The flag is read here alone, so a change after the start does not reach this element.
    if (!TovlinApp::isFullScreen) return;
    // A target set in code is kept; the path only fills an empty handle.
    if (!mTargetPath.empty() && !targetTransform)
        if (Eng::Transform* t = TemplatePath::Find(transform(), mTargetPath))
            targetTransform = std::static_pointer_cast<Eng::Transform>(t->shared_from_this());
    // Null on a plain transform, which rules out the RectTransform branches below.
    auto* rt = dynamic_cast<Eng::RectTransform*>(transform());
    if (type == XAdapterType::Height && handle == HandleType::RectTransform && rt) {
        // An authored y of 100 with a height of 53 becomes 153; x is unchanged.
        rt->SetSizeDelta({rt->sizeDelta().x, rt->sizeDelta().y + height});
    } else if (type == XAdapterType::Pos && handle == HandleType::TwoD) {
        Eng::Vector3 p = transform()->localPosition();
        transform()->SetLocalPosition({p.x, p.y + pos, p.z});
    } else if (type == XAdapterType::Pos && handle == HandleType::RectTransform && rt) {
        rt->SetAnchoredPosition({rt->anchoredPosition().x, rt->anchoredPosition().y + pos});
    } else if (type == XAdapterType::TargetHeight && handle == HandleType::RectTransform && rt && targetTransform) {
        // The distance between the two positions becomes the height: (0, 300) and (0, -100) give
        // 400. Local positions are relative to each one's parent, so the two compare properly when
        // they share a parent.
        const Eng::Vector3 a = rt->localPosition(), b = targetTransform->localPosition();
        rt->SetSizeDelta({rt->rect().width, std::hypot(a.x - b.x, a.y - b.y)});
    }
}

namespace {
using XType = UIphoneXAdapter::XAdapterType;
constexpr Eng::EnumName kAdapterTypes[] = {{"Height", static_cast<int>(XType::Height)},
                                           {"Pos", static_cast<int>(XType::Pos)},
                                           {"TargetHeight", static_cast<int>(XType::TargetHeight)},
                                           {"RateHeight", static_cast<int>(XType::RateHeight)}};
constexpr Eng::EnumName kHandleTypes[] = {{"TwoD", static_cast<int>(UIphoneXAdapter::HandleType::TwoD)},
                                          {"RectTransform", static_cast<int>(UIphoneXAdapter::HandleType::RectTransform)}};
} // namespace

// The template's targetTransform fills the path string, not the handle; Start makes the handle
// from it.
const Eng::ComponentFields& UIphoneXAdapter::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UIphoneXAdapter>(
        "UIphoneXAdapter", nullptr,
        {
            {"adapterType", &UIphoneXAdapter::type, kAdapterTypes, Eng::FieldInfo::kEnumNumbers},
            {"handle", &UIphoneXAdapter::handle, kHandleTypes, Eng::FieldInfo::kEnumNumbers},
            {"pos", &UIphoneXAdapter::pos},
            {"height", &UIphoneXAdapter::height},
            {"targetTransform", &UIphoneXAdapter::mTargetPath},
        });
    return sFields;
}

} // namespace Lorq
