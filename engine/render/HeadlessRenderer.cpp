#include "engine/render/HeadlessRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace Eng {

namespace {
// Bilinear stretches drawn over at least this many pixels are kept between frames, up to the budget
// (a full 720 x 1280 screen is 3.7 MB).
constexpr int kKeptStretchPixels = 64 * 64;
constexpr std::size_t kStretchBudgetBytes = 12u << 20;
constexpr std::int64_t kStretchKeepFrames = 120;

// Coordinates drawn here: far outside any target, or not numbers, they are left to SDL.
bool Drawable(float pValue) { return std::fabs(pValue) <= static_cast<float>(1 << 20); }
} // namespace

HeadlessRenderer::HeadlessRenderer(int pWidth, int pHeight, Drawing pDrawing)
    : SdlRenderer(pWidth, pHeight), mDrawing(pDrawing), mStretches(kStretchBudgetBytes) {
    mSurface = SDL_CreateRGBSurfaceWithFormat(0, pWidth, pHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (mSurface) mRaster.SetTarget({static_cast<std::uint8_t*>(mSurface->pixels), mSurface->w, mSurface->h, mSurface->pitch});
    if (mSurface) mRenderer = SDL_CreateSoftwareRenderer(mSurface);
    if (!mRenderer) {
        Log::Error("HeadlessRenderer: no " + std::to_string(pWidth) + " x " + std::to_string(pHeight) + " off-screen target (" +
                   SDL_GetError() + ").");
        return;
    }
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    Clear({0, 0, 0, 255});
}

// Textures go first because they belong to the renderer, and the surface goes last because the
// renderer draws into it.
HeadlessRenderer::~HeadlessRenderer() {
    ReleaseTextures();
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    mRenderer = nullptr;
    if (mSurface) SDL_FreeSurface(mSurface);
}

void HeadlessRenderer::LandClear() {
    if (!mClearPending) return;
    mClearPending = false;
    mRaster.SetClip(nullptr);
    mRaster.Clear(mClearColor);
}

void HeadlessRenderer::PrepareDirect(bool pLandClear) {
    SDL_RenderFlush(mRenderer); // earlier drawing lands first
    if (pLandClear) LandClear();
    const PixelRect clip{mClipX, mClipY, mClipW, mClipH};
    mRaster.SetClip(mClipping ? &clip : nullptr);
}

void HeadlessRenderer::Clear(Color32 pColor) {
    if (mDrawing == Drawing::Sdl || !mRenderer) {
        SdlRenderer::Clear(pColor);
        return;
    }
    SetClipRect(nullptr);
    SDL_RenderFlush(mRenderer); // what was queued before is overdrawn, but lands in order
    mClearPending = true;
    mClearColor = pColor;
}

bool HeadlessRenderer::FillDirect(float pX, float pY, float pW, float pH, Color32 pColor) {
    if (mDrawing == Drawing::Sdl || !mRenderer) return false;
    if (mBlendMode != BlendMode::Alpha && mBlendMode != BlendMode::None) return false;
    if (!Drawable(pX) || !Drawable(pY) || !Drawable(pW) || !Drawable(pH)) return false;
    // SDL's rectangle: the corner and the size each cut to whole pixels, at least one wide and high.
    const PixelRect rect{static_cast<int>(pX), static_cast<int>(pY), std::max(static_cast<int>(pW), 1), std::max(static_cast<int>(pH), 1)};
    PrepareDirect();
    mRaster.Fill(rect, pColor, mBlendMode == BlendMode::None);
    return true;
}

bool HeadlessRenderer::CopyDirect(const Texture2D& pTexture, bool pOpaque, const SourceRect& pSource, float pX, float pY, float pW,
                                  float pH, Color32 pTint) {
    if (mDrawing == Drawing::Sdl || !mRenderer || mBlendMode != BlendMode::Alpha) return false;
    if (!Drawable(pX) || !Drawable(pY) || !Drawable(pW) || !Drawable(pH)) return false;
    const auto& pixels = pTexture.GetPixels32();
    const int w = pTexture.width(), h = pTexture.height();
    if (w <= 0 || h <= 0 || pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return false;
    // SDL keeps the destination's corner and size, each cut to whole pixels.
    const PixelRect to{static_cast<int>(pX), static_cast<int>(pY), static_cast<int>(pW), static_cast<int>(pH)};
    if (to.w <= 0 || to.h <= 0) return true;
    // The texture keeps its bottom row first.
    const PixelSource source{reinterpret_cast<const std::uint8_t*>(&pixels[static_cast<std::size_t>(h - 1) * w]), w, h,
                             -static_cast<std::ptrdiff_t>(w) * 4, pOpaque};
    const PixelRect from{pSource.x, pSource.y, pSource.w, pSource.h};
    const SoftwareRaster::Filter filter = pTexture.filterMode == FilterMode::Point ? SoftwareRaster::Filter::Nearest
                                                                                   : SoftwareRaster::Filter::Linear;
    // An opaque untinted copy over the whole target replaces every pixel: a clear waiting
    // under it need not be written first.
    const bool coversClear = mClearPending && pOpaque && pTint == Color32{255, 255, 255, 255} && !mClipping && to.x <= 0 && to.y <= 0 &&
        to.x + to.w >= mWidth && to.y + to.h >= mHeight;
    PrepareDirect(!coversClear);
    bool drawn = false;
    if (filter == SoftwareRaster::Filter::Linear && (from.w != to.w || from.h != to.h) && to.w * to.h >= kKeptStretchPixels) {
        // Sampled once, then copied pixel for pixel: the same pixels, as the stretch does not
        // depend on where it lands.
        if (const PixelSource* stretch = mStretches.Get(pTexture.uploadId(), pTexture.version(), source, from, to.w, to.h))
            drawn = mRaster.Copy(*stretch, {0, 0, to.w, to.h}, to, pTint, filter);
    }
    if (!drawn) drawn = mRaster.Copy(source, from, to, pTint, filter);
    if (drawn) mClearPending = false;
    else LandClear(); // SDL draws this copy after the clear
    return drawn;
}

bool HeadlessRenderer::TrianglesDirect(const Texture2D& pTexture, const UIVertex* pVertices, int pVertexCount, const int* pIndices,
                                       int pIndexCount) {
    if (mDrawing == Drawing::Sdl || !mRenderer || mBlendMode != BlendMode::Alpha || pIndexCount % 3 != 0) return false;
    const auto& pixels = pTexture.GetPixels32();
    const int w = pTexture.width(), h = pTexture.height();
    if (w <= 0 || h <= 0 || pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return false;
    for (int i = 0; i < pIndexCount; ++i) {
        if (pIndices[i] < 0 || pIndices[i] >= pVertexCount) return false;
        const Vector2 uv = pVertices[pIndices[i]].uv, at = pVertices[pIndices[i]].position;
        if (!(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1)) return false;     // SDL refuses these
        if (!(std::fabs(at.x) <= 65536 && std::fabs(at.y) <= 65536)) return false; // far off, or not numbers
    }
    // SDL's software renderer draws two triangles in a row that make an axis-aligned rectangle
    // as a copy; such meshes are left to it.
    for (int t = 0; t + 6 <= pIndexCount; t += 3) {
        float xs[2], ys[2];
        int nx = 0, ny = 0;
        bool rectangle = true;
        for (int i = t; i < t + 6 && rectangle; ++i) {
            const Vector2 p = pVertices[pIndices[i]].position;
            if (std::find(xs, xs + nx, p.x) == xs + nx) {
                if (nx == 2) rectangle = false;
                else xs[nx++] = p.x;
            }
            if (std::find(ys, ys + ny, p.y) == ys + ny) {
                if (ny == 2) rectangle = false;
                else ys[ny++] = p.y;
            }
        }
        if (rectangle) return false;
    }
    const PixelSource source{reinterpret_cast<const std::uint8_t*>(&pixels[static_cast<std::size_t>(h - 1) * w]), w, h,
                             -static_cast<std::ptrdiff_t>(w) * 4, false};
    PrepareDirect();
    const float targetHeight = static_cast<float>(mHeight);
    for (int t = 0; t < pIndexCount; t += 3) {
        SoftwareRaster::Point from[3], to[3];
        Color32 colors[3];
        for (int k = 0; k < 3; ++k) {
            // As SDL takes the vertices: texture pixels and target half pixels, each cut to whole ones.
            const UIVertex& v = pVertices[pIndices[t + k]];
            from[k] = {static_cast<int>(v.uv.x * static_cast<float>(w)), static_cast<int>((1.0f - v.uv.y) * static_cast<float>(h))};
            to[k] = {static_cast<int>(v.position.x) * 2, static_cast<int>(targetHeight - v.position.y) * 2};
            colors[k] = v.color;
        }
        mRaster.CopyTriangle(source, from, to, colors);
    }
    return true;
}

void HeadlessRenderer::Present() {
    if (mRenderer) SDL_RenderFlush(mRenderer);
    LandClear();
    SweepTextures();
    mStretches.Sweep(kStretchKeepFrames);
}

bool HeadlessRenderer::WritePixels(int pX, int pY, int pWidth, int pHeight, const std::uint8_t* pRgbaTopDown) {
    if (!mRenderer || !mSurface || !pRgbaTopDown || pWidth <= 0 || pHeight <= 0 || pX < 0 || pY < 0 || pX + pWidth > mSurface->w ||
        pY + pHeight > mSurface->h)
        return false;
    SDL_RenderFlush(mRenderer); // queued draws land first
    LandClear();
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
