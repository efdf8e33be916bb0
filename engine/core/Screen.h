#pragma once

namespace Eng {

// The screen: resolution in pixels, settable for headless runs and tests.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetResolution(int pWidth, int pHeight);

    // Keeps the display from dimming or sleeping while the game runs (off: the system decides).
    static void SetNeverSleep(bool pNeverSleep);
    static bool neverSleep();
};

} // namespace Eng
