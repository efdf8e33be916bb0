#pragma once
#include <string>

#include "engine/math/Vector2.h"
#include "engine/render/SdlRenderer.h"

struct SDL_Window;
struct SDL_Texture;

namespace Eng {

// The desktop window back end: a resizable SDL window with a hardware renderer (vsync; SDL's
// software renderer when no accelerated one exists). The frame is drawn at the layout size
// (the screen size, 720 x 1280 for this game) into an off-screen target, and Present letter-boxes
// it into the window at the largest scale that fits, black bars around. Pointer positions are
// mapped back to the layout size (WindowToScreen), so the game sees the same 720 x 1280 screen in a
// window of any size. Screenshots read the layout-size target.
class WindowRenderer : public SdlRenderer {
public:
    // pWidth x pHeight is the layout size; pWindowWidth x pWindowHeight the window's first size.
    WindowRenderer(const std::string& pTitle, int pWidth, int pHeight, int pWindowWidth, int pWindowHeight);
    ~WindowRenderer() override;
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    void Present() override;

    // Whether SDL's video starts here, that is whether there is a display to open a window on;
    // pWhy gets SDL's reason when not. Leaves SDL's video started when it starts, for the window.
    static bool VideoAvailable(std::string* pWhy = nullptr);
    // A window position (SDL's points, y down) to layout pixels (y up); the window being shown.
    static Vector2 WindowToScreen(float pX, float pY);
    // The window being shown, or null.
    static WindowRenderer* current();
    SDL_Window* window() const { return mWindow; }
    bool accelerated() const { return mAccelerated; }

    // Full screen on the window's display (the desktop's own mode, no mode change), or back to
    // the window; false when the window refused. The letter-box follows the new size.
    bool SetFullScreen(bool pFullScreen);
    bool fullScreen() const;
    // The same for the window being shown (Screen's full-screen switch): false without one.
    static bool SwitchCurrentFullScreen(bool pFullScreen);
    static bool CurrentFullScreen();

private:
    // Where the layout picture goes in the window's output pixels.
    void Letterbox(int& pX, int& pY, int& pW, int& pH) const;

    SDL_Window* mWindow = nullptr;
    SDL_Texture* mTarget = nullptr;
    bool mAccelerated = false;
};

} // namespace Eng
