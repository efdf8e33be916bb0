#pragma once

namespace Eng {

// The screen: resolution in pixels, settable for headless runs and tests.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetResolution(int pWidth, int pHeight);
};

} // namespace Eng
