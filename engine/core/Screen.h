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

    // Full screen: a desktop window switches between its windowed size and the whole display
    // (the window back end installs the switch); without a window the wish is only kept, as a
    // phone is full screen anyway.
    static bool fullScreen();
    static void SetFullScreen(bool pFullScreen);
    // The window back end's switch (true when the window took the change) and its state; nulls
    // remove it.
    using FullScreenSwitch = bool (*)(bool pFullScreen);
    using FullScreenState = bool (*)();
    static void SetFullScreenBackend(FullScreenSwitch pSwitch, FullScreenState pState);
};

} // namespace Eng
