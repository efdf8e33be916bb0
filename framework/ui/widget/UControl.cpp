/*
 * Switches the object's activation first, then runs the matching show or hide hook.
 */
#include "framework/ui/widget/UControl.h"

#include "engine/core/GameObject.h"

namespace Lorq {

void UControl::SetActive(bool pShow) {
    gameObject()->SetActive(pShow);
    if (pShow) OnShow();
    else OnHide();
}

} // namespace Lorq
