/*
 * Shows a picture of fixed size in a resizable SDL window. Drawing goes into the texture mTarget;
 * Present copies it to the window, scaled to fit with black bars, and then makes it the drawing
 * target again. Letterbox works out where the picture sits, and WindowToScreen uses the same
 * placement backwards to map window positions into the picture. The window constructed last
 * without failure is the current one, which the static methods act on.
 */
#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace Eng {

namespace {
WindowRenderer* sCurrent = nullptr;
}

bool WindowRenderer::VideoAvailable(std::string* pWhy) {
    // Video that is already running is left alone, so repeated calls start it only once.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (pWhy) *pWhy = SDL_GetError();
        return false;
    }
    // Kept started: the window asked about next would start it again, a second connection to
    // the display on the way to the first frame.
    return true;
}

WindowRenderer::WindowRenderer(const std::string& pTitle, int pWidth, int pHeight, int pWindowWidth, int pWindowHeight)
    : SdlRenderer(pWidth, pHeight) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("WindowRenderer: SDL video cannot start: ") + SDL_GetError());
        return;
    }
    // An OpenGL window from the start: the accelerated renderer would otherwise make the window
    // over again for OpenGL, on the way to the first frame. Without OpenGL, a plain window.
    constexpr Uint32 kFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    mWindow = SDL_CreateWindow(pTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pWindowWidth, pWindowHeight,
                               kFlags | SDL_WINDOW_OPENGL);
    if (!mWindow)
        mWindow = SDL_CreateWindow(pTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pWindowWidth, pWindowHeight, kFlags);
    if (!mWindow) {
        Log::Error(std::string("WindowRenderer: no window (") + SDL_GetError() + ").");
        return;
    }
    mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    mAccelerated = mRenderer != nullptr;
    // Falls back to software drawing when no accelerated renderer can be made; mAccelerated
    // records which one it was.
    if (!mRenderer) mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    // Sized by the picture, not the window, so resizing the window leaves what has been drawn
    // intact.
    if (mRenderer) mTarget = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, pWidth, pHeight);
    if (!mRenderer || !mTarget) {
        Log::Error(std::string("WindowRenderer: no renderer for the window (") + SDL_GetError() + ").");
        // The renderer goes before its window, and both pointers are cleared so that later calls
        // such as Present and SetFullScreen see there is nothing to use.
        if (mRenderer) SDL_DestroyRenderer(mRenderer);
        mRenderer = nullptr;
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
        return;
    }
    SDL_SetRenderTarget(mRenderer, mTarget);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    Clear({0, 0, 0, 255});
    // Set last, so a window that failed on the way never becomes current.
    sCurrent = this;
}

WindowRenderer::~WindowRenderer() {
    // A newer window may have taken over, and it must stay current.
    if (sCurrent == this) sCurrent = nullptr;
    // Textures go first: destroying an SDL renderer frees its textures too, and destroying them
    // afterwards would touch freed memory.
    ReleaseTextures();
    if (mTarget) SDL_DestroyTexture(mTarget);
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    // The base class destructor runs after this one and must not find the destroyed renderer.
    mRenderer = nullptr;
    if (mWindow) SDL_DestroyWindow(mWindow);
}

WindowRenderer* WindowRenderer::current() { return sCurrent; }

bool WindowRenderer::SetFullScreen(bool pFullScreen) {
    if (!mWindow) return false;
    // The desktop mode keeps the display's resolution; the picture is fitted to the new window
    // size at the next Present.
    if (SDL_SetWindowFullscreen(mWindow, pFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error(std::string("WindowRenderer: full screen ") + (pFullScreen ? "on" : "off") + " failed (" + SDL_GetError() + ").");
        return false;
    }
    return true;
}

// The desktop mode's flag includes the SDL_WINDOW_FULLSCREEN bit, so this test covers both kinds
// of full screen.
bool WindowRenderer::fullScreen() const { return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN) != 0; }

bool WindowRenderer::SwitchCurrentFullScreen(bool pFullScreen) { return sCurrent && sCurrent->SetFullScreen(pFullScreen); }

bool WindowRenderer::CurrentFullScreen() { return sCurrent && sCurrent->fullScreen(); }

void WindowRenderer::Letterbox(int& pX, int& pY, int& pW, int& pH) const {
    // The window's pixels (SDL_GetRendererOutputSize would give the target texture's size).
    int outW = 0, outH = 0;
    SDL_GetWindowSizeInPixels(mWindow, &outW, &outH);
    // The smaller ratio lets the whole picture fit: 800 x 600 in 1600 x 900 gives 1.5, so 1200 x
    // 900 at (200, 0).
    const float scale = std::min(static_cast<float>(outW) / mWidth, static_cast<float>(outH) / mHeight);
    // At least one pixel, because WindowToScreen divides by these sizes.
    pW = std::max(1, static_cast<int>(mWidth * scale));
    pH = std::max(1, static_cast<int>(mHeight * scale));
    pX = (outW - pW) / 2;
    pY = (outH - pH) / 2;
}

void WindowRenderer::Present() {
    if (!mRenderer) return;
    // A null target means the window itself, which is cleared on each call because its old
    // contents are not kept after presenting.
    SDL_SetRenderTarget(mRenderer, nullptr);
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    SDL_Rect dest;
    Letterbox(dest.x, dest.y, dest.w, dest.h);
    SDL_RenderCopy(mRenderer, mTarget, nullptr, &dest);
    SDL_RenderPresent(mRenderer);
    // The next frame's drawing must go into the texture again, not straight to the window.
    SDL_SetRenderTarget(mRenderer, mTarget);
    SweepTextures();
}

// Takes window points with y down and returns picture pixels with y up. In the 1600 x 900 example,
// with a window of 800 x 450 points, (100, 0) becomes output pixel (200, 0) and then (0, 600), the
// picture's top-left corner. Points on the bars give values outside the picture, and without a
// current window the input comes back unchanged.
Vector2 WindowRenderer::WindowToScreen(float pX, float pY) {
    WindowRenderer* w = sCurrent;
    if (!w || !w->mRenderer) return {pX, pY};
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(w->mWindow, &winW, &winH);
    SDL_GetWindowSizeInPixels(w->mWindow, &outW, &outH);
    // Window points to output pixels (they differ on high-density displays).
    const float px = winW > 0 ? pX * outW / winW : pX, py = winH > 0 ? pY * outH / winH : pY;
    int x, y, dw, dh;
    w->Letterbox(x, y, dw, dh);
    const float sx = (px - x) * w->mWidth / dw;
    const float sy = (py - y) * w->mHeight / dh;
    return {sx, static_cast<float>(w->mHeight) - sy};
}

} // namespace Eng
