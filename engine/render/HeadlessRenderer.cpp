#include "engine/render/HeadlessRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/Log.h"

namespace Eng {

HeadlessRenderer::HeadlessRenderer(int pWidth, int pHeight) : SdlRenderer(pWidth, pHeight) {
    mSurface = SDL_CreateRGBSurfaceWithFormat(0, pWidth, pHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (mSurface) mRenderer = SDL_CreateSoftwareRenderer(mSurface);
    if (!mRenderer) {
        Log::Error("HeadlessRenderer: no " + std::to_string(pWidth) + " x " + std::to_string(pHeight) + " off-screen target (" +
                   SDL_GetError() + ").");
        return;
    }
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    Clear({0, 0, 0, 255});
}

HeadlessRenderer::~HeadlessRenderer() {
    ReleaseTextures();
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    mRenderer = nullptr;
    if (mSurface) SDL_FreeSurface(mSurface);
}

bool HeadlessRenderer::FillTranslucent(float pX, float pY, float pW, float pH, Color32 c) {
    if (!mRenderer || !mSurface) return false;
    // Pixel centres inside the rectangle, as SDL fills.
    int x0 = static_cast<int>(std::ceil(pX - 0.5f)), x1 = static_cast<int>(std::ceil(pX + pW - 0.5f));
    int y0 = static_cast<int>(std::ceil(pY - 0.5f)), y1 = static_cast<int>(std::ceil(pY + pH - 0.5f));
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, mSurface->w);
    y1 = std::min(y1, mSurface->h);
    if (mClipping) {
        x0 = std::max(x0, mClipX);
        y0 = std::max(y0, mClipY);
        x1 = std::min(x1, mClipX + mClipW);
        y1 = std::min(y1, mClipY + mClipH);
    }
    if (x0 >= x1 || y0 >= y1) return true;
    SDL_RenderFlush(mRenderer); // earlier drawing lands first
    // SDL's blend: dst = src * a + dst * (1 - a) per colour, dst alpha = a + dst alpha * (1 - a).
    // Two channels a lane pair at once (red and blue, green and alpha), divided by 255 exactly.
    const std::uint32_t a = c.a, inv = 255 - c.a;
    const std::uint32_t srcRB = (c.r | (static_cast<std::uint32_t>(c.b) << 16)) * a;
    const std::uint32_t srcGA = (c.g | (255u << 16)) * a;
    auto div255 = [](std::uint32_t x) {
        x += 0x00800080u;
        return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    auto* base = static_cast<std::uint8_t*>(mSurface->pixels);
    for (int y = y0; y < y1; ++y) {
        auto* p = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * mSurface->pitch) + x0;
        for (int x = x0; x < x1; ++x, ++p) {
            const std::uint32_t d = *p; // RGBA32: red in the lowest byte
            const std::uint32_t rb = div255(srcRB + (d & 0x00FF00FFu) * inv);
            const std::uint32_t ga = div255(srcGA + ((d >> 8) & 0x00FF00FFu) * inv);
            *p = rb | (ga << 8);
        }
    }
    return true;
}

void HeadlessRenderer::Present() {
    if (mRenderer) SDL_RenderFlush(mRenderer);
    SweepTextures();
}

bool HeadlessRenderer::WritePixels(int pX, int pY, int pWidth, int pHeight, const std::uint8_t* pRgbaTopDown) {
    if (!mRenderer || !mSurface || !pRgbaTopDown || pWidth <= 0 || pHeight <= 0 || pX < 0 || pY < 0 || pX + pWidth > mSurface->w ||
        pY + pHeight > mSurface->h)
        return false;
    SDL_RenderFlush(mRenderer); // queued draws land first
    if (SDL_LockSurface(mSurface) != 0) return false;
    auto* base = static_cast<std::uint8_t*>(mSurface->pixels);
    const int top = mSurface->h - pY - pHeight;
    const std::size_t rowBytes = static_cast<std::size_t>(pWidth) * 4;
    for (int row = 0; row < pHeight; ++row)
        std::memcpy(base + static_cast<std::size_t>(top + row) * mSurface->pitch + static_cast<std::size_t>(pX) * 4,
                    pRgbaTopDown + row * rowBytes, rowBytes);
    SDL_UnlockSurface(mSurface);
    return true;
}

} // namespace Eng
