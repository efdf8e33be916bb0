#include "engine/render/HeadlessRenderer.h"

#include <SDL.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace Eng {

HeadlessRenderer::HeadlessRenderer(int pWidth, int pHeight) : SdlRenderer(pWidth, pHeight) {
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
    ReleaseTextures();
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    mRenderer = nullptr;
    if (mSurface) SDL_FreeSurface(mSurface);
}

void HeadlessRenderer::Present() {
    if (mRenderer) SDL_RenderFlush(mRenderer);
    SweepTextures();
}

} // namespace Eng
