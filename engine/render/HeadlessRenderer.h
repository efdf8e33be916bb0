#pragma once
#include <cstdint>

#include "engine/render/ScaledImageCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRaster.h"

struct SDL_Surface;

namespace Eng {

// Draws into an off-screen surface (SoftwareRaster's pixel layout): no display needed, so screen
// captures and render textures work in headless runs. Clears, axis-aligned fills and unflipped
// texture copies in alpha blending are drawn straight into the surface by a SoftwareRaster; the
// rest (rotated or distorted meshes, flips, other blend modes, render textures) by SDL's software
// renderer, in drawing order.
class HeadlessRenderer : public SdlRenderer {
public:
    // Sdl draws everything through SDL's software renderer: the reference the own drawing is
    // compared with.
    enum class Drawing { Own, Sdl };
    HeadlessRenderer(int pWidth, int pHeight, Drawing pDrawing = Drawing::Own);
    ~HeadlessRenderer() override;
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    void Clear(Color32 pColor) override;
    void Present() override;
    // The drawn pixels (RGBA, rows top first) as of the last Present, for copying this target into
    // another renderer.
    const SDL_Surface* surface() const { return mSurface; }
    // Replaces an area (lower-left corner pX, pY) with RGBA rows given top row first, without
    // blending or allocating: video frames go in this way. Areas not inside the target are refused.
    bool WritePixels(int pX, int pY, int pWidth, int pHeight, const std::uint8_t* pRgbaTopDown);

protected:
    bool FillDirect(float pX, float pY, float pW, float pH, Color32 pColor) override;
    bool CopyDirect(const Texture2D& pTexture, bool pOpaque, const SourceRect& pSource, float pX, float pY, float pW, float pH,
                    Color32 pTint) override;
    bool TrianglesDirect(const Texture2D& pTexture, const UIVertex* pVertices, int pVertexCount, const int* pIndices,
                         int pIndexCount) override;
    void BeforeSdlDrawing() override { LandClear(); }

private:
    // Lands SDL's queued drawing (and a clear put off, unless pLandClear is false) and sets the
    // raster's clip: before drawing into the surface.
    void PrepareDirect(bool pLandClear = true);
    // A clear is put off until something else draws: a first copy over the whole target makes it
    // needless.
    void LandClear();
    bool mClearPending = false;
    Color32 mClearColor;

    SDL_Surface* mSurface = nullptr;
    Drawing mDrawing = Drawing::Own;
    SoftwareRaster mRaster;
    ScaledImageCache mStretches;
};

} // namespace Eng
