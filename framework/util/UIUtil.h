#pragma once
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Lorq {

// Raycast switch, rich-text wrappers, alpha and the pointer-over-UI test.
class UIUtil {
public:
    // Makes the object's graphic receive raycasts; nothing without one.
    static void AddRaycastTarget(Eng::GameObject* pObj);

    // "<size=40>msg</size>"
    static std::string WrapSize(int pSize, std::string_view pMsg);
    // "<color=#FF0000>msg</color>" (pColor without the '#').
    static std::string WrapColor(std::string_view pColor, std::string_view pMsg);
    // "<size=40><color=#FF0000>msg</color></size>"
    static std::string WrapSizeAndColor(std::string_view pMsg, std::string_view pColor, int pSize);

    // Keeps the image's color and sets its alpha.
    static void SetAlpha(Eng::Image* pImg, float pValue);

    // Whether the pointer is over a UI object: the first touch on mobile platforms, the mouse
    // elsewhere. False without an event system, and on mobile while no finger is down.
    static bool IsTouchUI();
};

} // namespace Lorq
