#pragma once
#include <memory>

#include "engine/render/HeadlessRenderer.h"

struct SDL_Surface;

namespace Eng {

// An off-screen render target. Draw into it through renderer(); make it the active target to read
// it back with Texture2D::ReadPixels.
class RenderTexture {
public:
    RenderTexture(int pWidth, int pHeight, int pDepth = 0);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    int depth() const { return mDepth; }
    Renderer& renderer() { return *mTarget; }
    // The drawn pixels (RGBA, rows top first) with queued drawing done: what a RawImage shows.
    const SDL_Surface* FlushedSurface();

    // The target that pixel reads use; null means the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* pTexture);

private:
    int mWidth, mHeight, mDepth;
    std::unique_ptr<HeadlessRenderer> mTarget;
};

} // namespace Eng
