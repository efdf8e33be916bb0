#pragma once
#include <functional>

namespace Lorq {

class BUController;

// A window's show and hide transition: a component on the window's panel (the template root's
// first child). A killed play reports no completion.
class IUITweenEffect {
public:
    using Done = std::function<void(BUController*)>;

    virtual ~IUITweenEffect() = default;

    virtual void Init(BUController* pUiObj) = 0;
    virtual void PlayIn(Done pInCallback) = 0;
    virtual void PlayOut(Done pOutCallback) = 0;
    virtual void Kill() = 0;
    // The shown / hidden look at once.
    virtual void DirectIn() = 0;
    virtual void DirectOut() = 0;
};

} // namespace Lorq
