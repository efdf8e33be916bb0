/*
 * Holds the screen's size and the sleep and full-screen wishes in file-wide variables. Full screen
 * goes through two function pointers once a back end sets them; until then the stored flag
 * answers.
 */
#include "engine/core/Screen.h"

#include <SDL.h>

#include <string>

#include "engine/base/Log.h"

namespace Eng {

namespace {
int sWidth = 720;
int sHeight = 1280;
bool sNeverSleep = false;
bool sFullScreen = false;
Screen::FullScreenSwitch sFullScreenSwitch = nullptr;
Screen::FullScreenState sFullScreenState = nullptr;
} // namespace

int Screen::width() { return sWidth; }
int Screen::height() { return sHeight; }
float Screen::dpi() { return 160.0f; }
void Screen::SetResolution(int pWidth, int pHeight) {
    // Both must be positive or neither is taken: (0, 720) leaves the old size.
    if (pWidth > 0 && pHeight > 0) {
        sWidth = pWidth;
        sHeight = pHeight;
    }
}

void Screen::SetNeverSleep(bool pNeverSleep) {
    sNeverSleep = pNeverSleep;
    // The hint covers a window opened later; an open display takes the change at once.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, pNeverSleep ? "0" : "1");
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (pNeverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

bool Screen::neverSleep() { return sNeverSleep; }

bool Screen::fullScreen() { return sFullScreenState ? sFullScreenState() : sFullScreen; }

void Screen::SetFullScreen(bool pFullScreen) {
    if (!sFullScreenSwitch) {
        sFullScreen = pFullScreen;
        return;
    }
    // With a switch installed the stored flag is left alone, so it still holds the last wish made
    // without one.
    if (!sFullScreenSwitch(pFullScreen))
        Log::Error(std::string("Screen: the window cannot go ") + (pFullScreen ? "full screen" : "back to its window"));
}

void Screen::SetFullScreenBackend(FullScreenSwitch pSwitch, FullScreenState pState) {
    sFullScreenSwitch = pSwitch;
    sFullScreenState = pState;
}

} // namespace Eng
