#pragma once
#include <any>
#include <functional>

#include "engine/loop/Routine.h"

namespace Lorq {

class BUController;

// What a window request returns: chained settings on the window and one-shot subscriptions to its
// life-cycle events. Every subscription fires at most once, at the next delivery of its event.
class IUIViewData {
public:
    using WindowCallback = std::function<void(BUController*)>;
    using Callback = std::function<void()>;

    virtual ~IUIViewData() = default;

    // The next transition plays animated (true) or is set at once (false).
    virtual IUIViewData* ChangeTween(bool pHasTween) = 0;
    // Transitions on or off for this window.
    virtual IUIViewData* SwitchTween(bool pHasTween) = 0;
    virtual IUIViewData* SetOrder(int pOrder) = 0;
    virtual IUIViewData* SetUiData(std::any pData) = 0;
    virtual int GetCloseTag() const = 0;
    virtual int GetOpenTag() const = 0;

    virtual IUIViewData* OnPreloaded(WindowCallback pCallback) = 0;
    virtual IUIViewData* OnPreloaded(Callback pCallback) = 0;
    virtual IUIViewData* OnWillShow(WindowCallback pCallback) = 0;
    virtual IUIViewData* OnWillShow(Callback pCallback) = 0;
    virtual IUIViewData* OnShown(WindowCallback pCallback) = 0;
    virtual IUIViewData* OnShown(Callback pCallback) = 0;
    virtual IUIViewData* OnWillHide(WindowCallback pCallback) = 0;
    virtual IUIViewData* OnWillHide(Callback pCallback) = 0;
    virtual IUIViewData* OnHided(WindowCallback pCallback) = 0;
    virtual IUIViewData* OnHided(Callback pCallback) = 0;
    virtual IUIViewData* OnDispose(WindowCallback pCallback) = 0;
    virtual IUIViewData* OnDispose(Callback pCallback) = 0;

    // Routines for a routine runner: they end at the next hided / shown event after they start.
    virtual Eng::Routine WaitForHided() = 0;
    virtual Eng::Routine WaitForShown() = 0;
};

} // namespace Lorq
