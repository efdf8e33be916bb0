#include "engine/render/HeadlessRenderer.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace Eng {

namespace {

// Lower-left origin to SDL's upper-left origin.
SDL_Rect ToSdl(const Rect& pRect, int pTargetHeight) {
    const int x0 = static_cast<int>(std::lround(pRect.xMin())), x1 = static_cast<int>(std::lround(pRect.xMax()));
    const int y0 = static_cast<int>(std::lround(pRect.yMin())), y1 = static_cast<int>(std::lround(pRect.yMax()));
    return {x0, pTargetHeight - y1, x1 - x0, y1 - y0};
}

} // namespace

HeadlessRenderer::HeadlessRenderer(int pWidth, int pHeight) : mWidth(pWidth), mHeight(pHeight) {
    mSurface = SDL_CreateRGBSurfaceWithFormat(0, pWidth, pHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (mSurface) mRenderer = SDL_CreateSoftwareRenderer(mSurface);
    if (!mRenderer) {
        Log::Error("HeadlessRenderer: no " + std::to_string(pWidth) + " x " + std::to_string(pHeight) +
                   " off-screen target (" + SDL_GetError() + ").");
        return;
    }
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    Clear({0, 0, 0, 255});
}

HeadlessRenderer::~HeadlessRenderer() {
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mSurface) SDL_FreeSurface(mSurface);
}

void HeadlessRenderer::Clear(Color32 pColor) {
    if (!mRenderer) return;
    SDL_SetRenderDrawColor(mRenderer, pColor.r, pColor.g, pColor.b, pColor.a);
    SDL_RenderClear(mRenderer);
}

void HeadlessRenderer::FillRect(const Rect& pRect, Color32 pColor) {
    if (!mRenderer) return;
    const SDL_Rect r = ToSdl(pRect, mHeight);
    SDL_SetRenderDrawColor(mRenderer, pColor.r, pColor.g, pColor.b, pColor.a);
    SDL_RenderFillRect(mRenderer, &r);
}

void HeadlessRenderer::DrawTexture(const Texture2D& pTexture, const Rect& pSource, const Rect& pDest, Color32 pTint) {
    if (!mRenderer || pTexture.width() <= 0 || pTexture.height() <= 0) return;
    std::vector<std::uint8_t> rows = pTexture.ToRGBATopDown();
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), pTexture.width(), pTexture.height(), 32,
                                                          pTexture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* tex = src ? SDL_CreateTextureFromSurface(mRenderer, src) : nullptr;
    if (src) SDL_FreeSurface(src);
    if (!tex) {
        Log::Error(std::string("HeadlessRenderer.DrawTexture: the texture cannot be uploaded (") + SDL_GetError() + ").");
        return;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, pTint.r, pTint.g, pTint.b);
    SDL_SetTextureAlphaMod(tex, pTint.a);
    const SDL_Rect s = ToSdl(pSource, pTexture.height());
    const SDL_Rect d = ToSdl(pDest, mHeight);
    SDL_RenderCopy(mRenderer, tex, &s, &d);
    // The copy is queued: draw it before the texture goes.
    SDL_RenderFlush(mRenderer);
    SDL_DestroyTexture(tex);
}

std::vector<Color32> HeadlessRenderer::ReadPixels(int pX, int pY, int pWidth, int pHeight) {
    std::vector<Color32> out;
    if (!mRenderer || pWidth <= 0 || pHeight <= 0 || pX < 0 || pY < 0 || pX + pWidth > mWidth || pY + pHeight > mHeight)
        return out;
    std::vector<Color32> rows(static_cast<size_t>(pWidth) * pHeight);
    const SDL_Rect r{pX, mHeight - pY - pHeight, pWidth, pHeight};
    if (SDL_RenderReadPixels(mRenderer, &r, SDL_PIXELFORMAT_RGBA32, rows.data(), pWidth * 4) != 0) {
        Log::Error(std::string("HeadlessRenderer.ReadPixels: ") + SDL_GetError());
        return out;
    }
    out.resize(rows.size());
    for (int row = 0; row < pHeight; ++row)
        std::copy_n(&rows[static_cast<size_t>(pHeight - 1 - row) * pWidth], pWidth, &out[static_cast<size_t>(row) * pWidth]);
    return out;
}

} // namespace Eng
