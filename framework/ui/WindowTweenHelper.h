#pragma once
#include <functional>

namespace Lorq {

class BUController;

// Decides for every show, hide and close whether the window's transition plays, is set at once,
// or is skipped, and calls pDone with the window when it is over.
class WindowTweenHelper {
public:
    using Done = std::function<void(BUController*)>;

    static void CheckTweenIn(BUController* pUiObj, const Done& pDone);
    static void CheckTweenOut(BUController* pUiObj, const Done& pDone);
};

} // namespace Lorq
