/*
 * Wraps text in rich-text tags, adjusts graphics and tells whether the pointer is over the UI. The
 * pointer test asks the current event system and chooses touch or mouse by TovlinApp::isMobile.
 */
#include "framework/util/UIUtil.h"

#include <fmt/format.h>

#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "framework/app/TovlinApp.h"

namespace Lorq {

void UIUtil::AddRaycastTarget(Eng::GameObject* pObj) {
    if (!pObj) return;
    if (auto* graphic = pObj->GetComponent<Eng::Graphic>()) graphic->raycastTarget = true;
}

// pMsg goes in as it is, so tags inside it stay part of the markup.
std::string UIUtil::WrapSize(int pSize, std::string_view pMsg) { return fmt::format("<size={0}>{1}</size>", pSize, pMsg); }

std::string UIUtil::WrapColor(std::string_view pColor, std::string_view pMsg) {
    return fmt::format("<color=#{0}>{1}</color>", pColor, pMsg);
}

std::string UIUtil::WrapSizeAndColor(std::string_view pMsg, std::string_view pColor, int pSize) {
    return fmt::format("<size={0}><color=#{1}>{2}</color></size>", pSize, pColor, pMsg);
}

void UIUtil::SetAlpha(Eng::Image* pImg, float pValue) {
    // The value is stored without clamping.
    if (pImg) pImg->color.a = pValue;
}

bool UIUtil::IsTouchUI() {
    Eng::EventSystem* events = Eng::EventSystem::current();
    if (!events) return false;
    if (TovlinApp::isMobile) {
        // Asking for the first touch with no finger down is not an answer: nothing is touched.
        if (Eng::Input::touchCount() == 0) return false;
        // Index 0 names the first touch; the call without an argument below serves the mouse.
        return events->IsPointerOverGameObject(0);
    }
    return events->IsPointerOverGameObject();
}

} // namespace Lorq
