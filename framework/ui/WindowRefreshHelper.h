#pragma once

namespace Lorq {

class BUController;

// Writes a window's sorting order and local z into its scene object.
class WindowRefreshHelper {
public:
    // Applies pending numbers; without a scene object they stay pending.
    static void Refresh(BUController* pUiObj);
    // The root's canvas sorts on its own at the window's order; no canvas, no change.
    static void RefreshOrder(BUController* pUiObj);
    static void RefreshZIndex(BUController* pUiObj);
};

} // namespace Lorq
