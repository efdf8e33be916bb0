/*
 * Wraps an off-screen renderer and tracks which texture is the active read target. That pointer
 * does not own its texture.
 */
#include "engine/render/RenderTexture.h"

namespace Eng {

namespace {
RenderTexture* sActive = nullptr;
}

RenderTexture::RenderTexture(int pWidth, int pHeight, int pDepth)
    : mWidth(pWidth), mHeight(pHeight), mDepth(pDepth), mTarget(std::make_unique<HeadlessRenderer>(pWidth, pHeight)) {
    // The renderer starts out opaque black; a render texture must start transparent.
    mTarget->Clear({0, 0, 0, 0});
}

RenderTexture::~RenderTexture() {
    // A destroyed texture must not stay the read target.
    if (sActive == this) sActive = nullptr;
}

// The surface stays owned by mTarget.
const SDL_Surface* RenderTexture::FlushedSurface() {
    mTarget->Present();
    return mTarget->surface();
}

RenderTexture* RenderTexture::active() { return sActive; }
void RenderTexture::SetActive(RenderTexture* pTexture) { sActive = pTexture; }

} // namespace Eng
