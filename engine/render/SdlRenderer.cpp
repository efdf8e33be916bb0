/*
 * Draws fills, textures and triangle meshes through an SDL_Renderer, turning lower-left
 * coordinates into SDL's upper-left ones. DrawTexture builds a quad for DrawGeometry, which
 * uploads the texture, sends separate rectangles to DrawRectQuad and the rest to the triangle
 * path. FillDirect, CopyDirect or TrianglesDirect may take a drawing first; when one returns
 * false, SDL does it, after BeforeSdlDrawing. Uploads stay in two caches that SweepTextures ages
 * by a frame counter. Blend modes rest at BLEND between calls, and a call that changes one puts it
 * back.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Eng {

namespace {

constexpr std::int64_t kKeepFrames = 120;

// Lower-left origin to SDL's upper-left origin.
SDL_Rect ToSdl(const Rect& pRect, int pTargetHeight) {
    // Edges are rounded, not the size, so rectangles that share an edge leave no gap or overlap: x
    // 10.4 with width 10.2 covers 10 to 21, and a neighbour from 20.6 starts at 21.
    const int x0 = static_cast<int>(std::lround(pRect.xMin())), x1 = static_cast<int>(std::lround(pRect.xMax()));
    const int y0 = static_cast<int>(std::lround(pRect.yMin())), y1 = static_cast<int>(std::lround(pRect.yMax()));
    // The upper edge becomes SDL's y: in a target 100 high, y 10 to 30 gives y 70 and height 20.
    return {x0, pTargetHeight - y1, x1 - x0, y1 - y0};
}

SDL_BlendMode ToSdl(BlendMode pMode) {
    switch (pMode) {
        case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
        case BlendMode::None: return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}

// Sets the renderer's draw blend mode for untextured drawing and puts it back afterwards.
class DrawBlend {
public:
    // Relies on the draw mode resting at BLEND: Alpha changes nothing, and the destructor restores
    // BLEND rather than the mode it found. The object has to live until the drawing call is made.
    DrawBlend(SDL_Renderer* pRenderer, BlendMode pMode) : mRenderer(pRenderer), mChanged(pMode != BlendMode::Alpha) {
        if (mChanged) SDL_SetRenderDrawBlendMode(mRenderer, ToSdl(pMode));
    }
    ~DrawBlend() {
        if (mChanged) SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    }
    DrawBlend(const DrawBlend&) = delete;
    DrawBlend& operator=(const DrawBlend&) = delete;

private:
    SDL_Renderer* mRenderer;
    bool mChanged;
};

} // namespace

SdlRenderer::~SdlRenderer() { ReleaseTextures(); }

// SDL destroys a renderer's textures along with it, so this has to run while the renderer exists.
// The maps are emptied, so a second call, such as the destructor's, destroys nothing twice.
void SdlRenderer::ReleaseTextures() {
    for (auto& [id, cached] : mTextures)
        if (cached.texture) SDL_DestroyTexture(cached.texture);
    for (auto& [id, cached] : mRenderTextures)
        if (cached.texture) SDL_DestroyTexture(cached.texture);
    mTextures.clear();
    mRenderTextures.clear();
}

// Each call advances the clock that uploads stamp as lastUsed, so it belongs once in a frame. A
// texture last used at 10 is still there at 130 and destroyed at 131; drawn again later, it is
// uploaded afresh.
void SdlRenderer::SweepTextures() {
    ++mFrame;
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        if (mFrame - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = mTextures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = mRenderTextures.begin(); it != mRenderTextures.end();) {
        if (mFrame - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = mRenderTextures.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::Clear(Color32 pColor) {
    if (!mRenderer) return;
    SDL_RenderSetClipRect(mRenderer, nullptr);
    mClipping = false;
    SDL_SetRenderDrawColor(mRenderer, pColor.r, pColor.g, pColor.b, pColor.a);
    SDL_RenderClear(mRenderer);
}

void SdlRenderer::FillRect(const Rect& pRect, Color32 pColor) {
    if (!mRenderer) return;
    const SDL_Rect r = ToSdl(pRect, mHeight);
    if (r.w > 0 && r.h > 0 &&
        FillDirect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h), pColor))
        return;
    BeforeSdlDrawing();
    DrawBlend blend(mRenderer, mBlendMode);
    SDL_SetRenderDrawColor(mRenderer, pColor.r, pColor.g, pColor.b, pColor.a);
    SDL_RenderFillRect(mRenderer, &r);
}

// The cache owns the returned texture, so callers must not destroy it. On null, pOpaque is left as
// it was.
SDL_Texture* SdlRenderer::Upload(const Texture2D& pTexture, bool* pOpaque) {
    if (pTexture.width() <= 0 || pTexture.height() <= 0) return nullptr;
    Cached& cached = mTextures[pTexture.uploadId()];
    cached.lastUsed = mFrame;
    if (cached.texture && (cached.width != pTexture.width() || cached.height != pTexture.height())) {
        SDL_DestroyTexture(cached.texture);
        cached.texture = nullptr;
    }
    if (!cached.texture) {
        cached.texture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pTexture.width(),
                                           pTexture.height());
        if (!cached.texture) {
            Log::Error(std::string("SdlRenderer: the texture \"") + pTexture.name + "\" cannot be uploaded (" + SDL_GetError() + ").");
            mTextures.erase(pTexture.uploadId());
            return nullptr;
        }
        cached.width = pTexture.width();
        cached.height = pTexture.height();
        cached.version = pTexture.version() + 1; // forces the first copy
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    }
    if (cached.version != pTexture.version()) {
        // SDL wants rows top first, and its rectangle fast path does not take mirrored
        // coordinates: upload the right way up (a copy, made only when the pixels changed).
        const std::vector<std::uint8_t> rows = pTexture.ToRGBATopDown();
        SDL_UpdateTexture(cached.texture, nullptr, rows.data(), pTexture.width() * 4);
        const auto& pixels = pTexture.GetPixels32();
        // One pixel below alpha 255 makes this false. It is worked out only when the version
        // changes, and DrawRectQuad uses it to skip blending.
        cached.opaque = std::all_of(pixels.begin(), pixels.end(), [](Color32 c) { return c.a == 255; });
        SDL_SetTextureScaleMode(cached.texture, pTexture.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        cached.version = pTexture.version();
    }
    if (pOpaque) *pOpaque = cached.opaque;
    return cached.texture;
}

// The key is the address alone. A new render texture at a reused address works with the old entry,
// since the size is compared and the pixels are copied on each call.
SDL_Texture* SdlRenderer::Upload(RenderTexture& pTexture) {
    const SDL_Surface* surface = pTexture.FlushedSurface();
    if (!surface) return nullptr;
    Cached& cached = mRenderTextures[&pTexture];
    cached.lastUsed = mFrame;
    if (cached.texture && (cached.width != surface->w || cached.height != surface->h)) {
        SDL_DestroyTexture(cached.texture);
        cached.texture = nullptr;
    }
    if (!cached.texture) {
        cached.texture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
        if (!cached.texture) {
            mRenderTextures.erase(&pTexture);
            return nullptr;
        }
        cached.width = surface->w;
        cached.height = surface->h;
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    }
    // A render texture changes whenever something draws into it: copy it every time it is shown.
    SDL_UpdateTexture(cached.texture, nullptr, surface->pixels, surface->pitch);
    return cached.texture;
}

void SdlRenderer::DrawTexture(const Texture2D& pTexture, const Rect& pSource, const Rect& pDest, Color32 pTint) {
    const float w = static_cast<float>(pTexture.width()), h = static_cast<float>(pTexture.height());
    if (w <= 0 || h <= 0) return;
    // Source pixels become fractions of the texture: in a 64 x 32 texture, x 16, y 8, width 32 and
    // height 16 give 0.25, 0.25, 0.5 and 0.5.
    const Rect uv{pSource.x / w, pSource.y / h, pSource.width / w, pSource.height / h};
    const UIVertex quad[4] = {
        {{pDest.xMin(), pDest.yMin()}, pTint, {uv.xMin(), uv.yMin()}},
        {{pDest.xMin(), pDest.yMax()}, pTint, {uv.xMin(), uv.yMax()}},
        {{pDest.xMax(), pDest.yMax()}, pTint, {uv.xMax(), uv.yMax()}},
        {{pDest.xMax(), pDest.yMin()}, pTint, {uv.xMax(), uv.yMin()}},
    };
    static constexpr int kIndices[6] = {0, 1, 2, 2, 3, 0};
    DrawGeometry(&pTexture, nullptr, quad, 4, kIndices, 6);
}

// True means the quad is dealt with, even if there was nothing to draw; false means that nothing
// was drawn and the caller must use triangles.
bool SdlRenderer::DrawRectQuad(const Texture2D* pSource, SDL_Texture* pTexture, bool pOpaque, const UIVertex* v, const int* pIndices) {
    // Two triangles over the four vertices, one colour, an axis-aligned rectangle whose texture
    // coordinates run along its sides: SDL copies that pixel-exact, which its triangle
    // rasteriser does not.
    int used = 0;
    // One bit for each vertex used: 0, 1, 2, 2, 3, 0 sets 1 + 2 + 4 + 8 = 15. An index outside 0
    // to 3 sets 16 and an unused vertex leaves its bit clear, so neither gives 15.
    for (int i = 0; i < 6; ++i) used |= (pIndices[i] >= 0 && pIndices[i] < 4) ? 1 << pIndices[i] : 16;
    if (used != 15) return false;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    float u[2] = {-1, -1}, t[2] = {-1, -1}; // u at left/right, v at bottom/top
    int corners = 0;
    for (int i = 0; i < 4; ++i) {
        if (!(v[i].color == v[0].color)) return false;
        // Compared exactly: a corner has to lie on an extreme of both axes. A rotated quad has
        // vertices in between and is refused here.
        const int right = v[i].position.x == x1 ? 1 : (v[i].position.x == x0 ? 0 : -1);
        const int top = v[i].position.y == y1 ? 1 : (v[i].position.y == y0 ? 0 : -1);
        if (right < 0 || top < 0) return false;
        // Lower-left is 1, upper-left 2, lower-right 4 and upper-right 8; two vertices on the same
        // corner leave a bit unset.
        corners |= 1 << (right * 2 + top);
        // Both vertices of a side must agree, in u at the left and right and in v at the bottom
        // and top; otherwise the texture is turned or sheared, which a plain copy cannot draw.
        if (u[right] < 0) u[right] = v[i].uv.x;
        else if (u[right] != v[i].uv.x) return false;
        if (t[top] < 0) t[top] = v[i].uv.y;
        else if (t[top] != v[i].uv.y) return false;
    }
    // A quad of zero width counts every vertex as right, so its mask cannot pass 4 + 8 = 12 and it
    // goes to the triangles.
    if (corners != 15 || x1 <= x0 || y1 <= y0) return corners == 15;
    const Color32 c = v[0].color;
    const SDL_FRect dest{x0, static_cast<float>(mHeight) - y1, x1 - x0, y1 - y0};
    if (!pTexture) {
        // None writes the colour with its alpha, so a fully transparent fill still changes the
        // target there.
        if (c.a == 0 && mBlendMode != BlendMode::None) return true;
        if (FillDirect(dest.x, dest.y, dest.w, dest.h, c)) return true;
        BeforeSdlDrawing();
        DrawBlend blend(mRenderer, mBlendMode);
        SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(mRenderer, &dest);
        return true;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(pTexture, nullptr, nullptr, &tw, &th);
    const float uMin = std::min(u[0], u[1]), uMax = std::max(u[0], u[1]);
    const float vMin = std::min(t[0], t[1]), vMax = std::max(t[0], t[1]);
    // Uploads have the top row first, so the source starts at 1 - vMax: v 0.25 to 0.75 of 32 rows
    // gives y 8 and height 16.
    const SDL_Rect source{static_cast<int>(std::lround(uMin * tw)), static_cast<int>(std::lround((1 - vMax) * th)),
                          static_cast<int>(std::lround((uMax - uMin) * tw)), static_cast<int>(std::lround((vMax - vMin) * th))};
    if (source.w <= 0 || source.h <= 0) return true;
    int flip = SDL_FLIP_NONE;
    if (u[0] > u[1]) flip |= SDL_FLIP_HORIZONTAL;
    if (t[0] > t[1]) flip |= SDL_FLIP_VERTICAL;
    // Mirrored copies and render textures, which come without pSource, are left to SDL.
    if (flip == SDL_FLIP_NONE && pSource &&
        CopyDirect(*pSource, pOpaque, {source.x, source.y, source.w, source.h}, dest.x, dest.y, dest.w, dest.h, c))
        return true;
    BeforeSdlDrawing();
    SDL_SetTextureColorMod(pTexture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(pTexture, c.a);
    // Opaque pixels at full alpha need no blending, which the software renderer does slowly.
    SDL_SetTextureBlendMode(pTexture,
                            mBlendMode != BlendMode::Alpha ? ToSdl(mBlendMode)
                                : pOpaque && c.a == 255    ? SDL_BLENDMODE_NONE
                                                           : SDL_BLENDMODE_BLEND);
    // The plain copy: the software renderer's flipping copy goes through a slower, allocating path.
    if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(mRenderer, pTexture, &source, &dest);
    else SDL_RenderCopyExF(mRenderer, pTexture, &source, &dest, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // These settings stay on the cached texture, and DrawTriangles expects them neutral: a tint
    // left here would also colour the next mesh.
    SDL_SetTextureColorMod(pTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(pTexture, 255);
    SDL_SetTextureBlendMode(pTexture, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlRenderer::DrawGeometry(const Texture2D* pTexture, RenderTexture* pRenderTexture, const UIVertex* pVertices, int pVertexCount,
                               const int* pIndices, int pIndexCount) {
    if (!mRenderer || pVertexCount <= 0 || pIndexCount <= 0) return;
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    if (pRenderTexture) {
        texture = Upload(*pRenderTexture);
    } else if (pTexture) {
        texture = Upload(*pTexture, &opaque);
    }
    // A failed upload draws nothing; going on with a null texture would fill the shape with its
    // plain vertex colours.
    if ((pTexture || pRenderTexture) && !texture) return;
    const Texture2D* source = pRenderTexture ? nullptr : pTexture; // pixels a back end may read directly
    // Meshes made of separate rectangles (images, text with its shadow or outline copies) go
    // rectangle by rectangle, in triangle order, through the exact copy; anything else, and what
    // follows a rectangle that is not axis-aligned, through the triangle path.
    if (pIndexCount % 6 == 0) {
        // Each six indices must stay within one group of four vertices: 4, 5, 6, 6, 7, 4 belong to
        // group 1 and need at least 8 vertices. All groups are checked before the first is drawn.
        bool quads = true;
        for (int g = 0; g < pIndexCount && quads; g += 6) {
            const int quad = pIndices[g] / 4;
            for (int i = 0; i < 6 && quads; ++i) quads = pIndices[g + i] >= 0 && pIndices[g + i] / 4 == quad && quad * 4 + 3 < pVertexCount;
        }
        if (quads) {
            int local[6];
            for (int g = 0; g < pIndexCount; g += 6) {
                const int quad = pIndices[g] / 4;
                for (int i = 0; i < 6; ++i) local[i] = pIndices[g + i] - quad * 4;
                // Rectangles before g are already in the target, so the rest starts at g and is
                // drawn in one go, which keeps the order. Its indices still count from the full
                // vertex array.
                if (!DrawRectQuad(source, texture, opaque, pVertices + quad * 4, local)) {
                    if (!source || !TrianglesDirect(*source, pVertices, pVertexCount, pIndices + g, pIndexCount - g))
                        DrawTriangles(texture, pVertices, pVertexCount, pIndices + g, pIndexCount - g);
                    return;
                }
            }
            return;
        }
    }
    if (!source || !TrianglesDirect(*source, pVertices, pVertexCount, pIndices, pIndexCount))
        DrawTriangles(texture, pVertices, pVertexCount, pIndices, pIndexCount);
}

void SdlRenderer::DrawTriangles(SDL_Texture* texture, const UIVertex* pVertices, int pVertexCount, const int* pIndices, int pIndexCount) {
    // mScratch is handed to SDL as SDL_Vertex through a cast, so size and field offsets have to
    // agree.
    static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, r) == offsetof(SDL_Vertex, color) &&
                  offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));
    BeforeSdlDrawing();
    mScratch.resize(static_cast<std::size_t>(pVertexCount));
    const float h = static_cast<float>(mHeight);
    for (int i = 0; i < pVertexCount; ++i) {
        const UIVertex& v = pVertices[i];
        mScratch[i] = {v.position.x, h - v.position.y, v.color.r, v.color.g,
                       v.color.b,    v.color.a,        v.uv.x,    1.0f - v.uv.y}; // uploads are top row first
    }
    // SDL blends by the texture's mode when there is one and by the renderer's draw mode
    // otherwise, so just one of the two is changed.
    DrawBlend blend(mRenderer, texture ? BlendMode::Alpha : mBlendMode);
    if (texture && mBlendMode != BlendMode::Alpha) SDL_SetTextureBlendMode(texture, ToSdl(mBlendMode));
    SDL_RenderGeometry(mRenderer, texture, reinterpret_cast<const SDL_Vertex*>(mScratch.data()), pVertexCount, pIndices, pIndexCount);
    if (texture && mBlendMode != BlendMode::Alpha) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::SetClipRect(const Rect* pClip) {
    if (!mRenderer) return;
    if (!pClip) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
        mClipping = false;
        return;
    }
    SDL_Rect r = ToSdl(*pClip, mHeight);
    if (r.w <= 0 || r.h <= 0) r = {0, 0, 0, 0}; // an empty clip hides everything
    SDL_RenderSetClipRect(mRenderer, &r);
    // The rounded clip is kept in SDL's upper-left pixels beside SDL's own. While mClipping is
    // false, the four values are leftovers.
    mClipping = true;
    mClipX = r.x;
    mClipY = r.y;
    mClipW = r.w;
    mClipH = r.h;
}

std::vector<Color32> SdlRenderer::ReadPixels(int pX, int pY, int pWidth, int pHeight) {
    std::vector<Color32> out;
    // An area that reaches outside is refused whole, not cut to fit; an empty result is how
    // callers such as Screenshot see a failure.
    if (!mRenderer || pWidth <= 0 || pHeight <= 0 || pX < 0 || pY < 0 || pX + pWidth > mWidth || pY + pHeight > mHeight) return out;
    BeforeSdlDrawing();
    std::vector<Color32> rows(static_cast<size_t>(pWidth) * pHeight);
    const SDL_Rect r{pX, mHeight - pY - pHeight, pWidth, pHeight};
    if (SDL_RenderReadPixels(mRenderer, &r, SDL_PIXELFORMAT_RGBA32, rows.data(), pWidth * 4) != 0) {
        Log::Error(std::string("Renderer.ReadPixels: ") + SDL_GetError());
        return out;
    }
    out.resize(rows.size());
    // SDL gives the top row first: of three rows, output row 0 takes row 2.
    for (int row = 0; row < pHeight; ++row)
        std::copy_n(&rows[static_cast<size_t>(pHeight - 1 - row) * pWidth], pWidth, &out[static_cast<size_t>(row) * pWidth]);
    return out;
}

} // namespace Eng
