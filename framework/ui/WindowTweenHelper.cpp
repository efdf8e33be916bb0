/*
 * Hands pDone to the window's tween effect when a transition is to play, and otherwise calls it
 * before returning. Only the way in has a direct form; the way out simply goes on to pDone.
 */
#include "framework/ui/WindowTweenHelper.h"

#include "framework/ui/BUController.h"

namespace Lorq {

void WindowTweenHelper::CheckTweenIn(BUController* pUiObj, const Done& pDone) {
    IUITweenEffect* effect = pUiObj->tween();
    if (effect && pUiObj->tweenSwitch) {
        if (pUiObj->tweenChangeValue) {
            effect->PlayIn(pDone);
            return;
        }
        effect->DirectIn();
    }
    pDone(pUiObj);
}

void WindowTweenHelper::CheckTweenOut(BUController* pUiObj, const Done& pDone) {
    IUITweenEffect* effect = pUiObj->tween();
    if (effect && pUiObj->tweenSwitch && pUiObj->tweenChangeValue) {
        effect->PlayOut(pDone);
        return;
    }
    pDone(pUiObj);
}

} // namespace Lorq
