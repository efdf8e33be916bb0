#include "engine/core/Screen.h"

namespace Eng {

namespace {
int sWidth = 720;
int sHeight = 1280;
} // namespace

int Screen::width() { return sWidth; }
int Screen::height() { return sHeight; }
float Screen::dpi() { return 160.0f; }
void Screen::SetResolution(int pWidth, int pHeight) {
    if (pWidth > 0 && pHeight > 0) {
        sWidth = pWidth;
        sHeight = pHeight;
    }
}

} // namespace Eng
