#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Eng {

// The drawing both back ends share, on an SDL_Renderer: textures are uploaded once per version
// and kept (dropped after two seconds of frames unused), meshes go through SDL_RenderGeometry.
// Derived classes make the renderer and its target.
class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;

    int width() const override { return mWidth; }
    int height() const override { return mHeight; }
    void Clear(Color32 pColor) override;
    void FillRect(const Rect& pRect, Color32 pColor) override;
    void DrawTexture(const Texture2D& pTexture, const Rect& pSource, const Rect& pDest, Color32 pTint = {255, 255, 255, 255}) override;
    void DrawGeometry(const Texture2D* pTexture, RenderTexture* pRenderTexture, const UIVertex* pVertices, int pVertexCount,
                      const int* pIndices, int pIndexCount) override;
    void SetClipRect(const Rect* pClip) override;
    std::vector<Color32> ReadPixels(int pX, int pY, int pWidth, int pHeight) override;

    bool valid() const { return mRenderer != nullptr; }
    int cachedTextureCount() const { return static_cast<int>(mTextures.size()); }

protected:
    SdlRenderer(int pWidth, int pHeight) : mWidth(pWidth), mHeight(pHeight) {}
    // Hooks for a back end with direct access to its pixels, which may draw these faster than
    // SDL's generic code; each returns false to leave the drawing to SDL. Coordinates are SDL's
    // (top-left origin), the clip state below applies, and mBlendMode is the blend.
    // A rectangle of one colour.
    virtual bool FillDirect(float pX, float pY, float pW, float pH, Color32 pColor) {
        (void)pX, (void)pY, (void)pW, (void)pH, (void)pColor;
        return false;
    }
    // pSource (texture pixels, top row first) of pTexture stretched over the destination, tinted.
    struct SourceRect {
        int x, y, w, h;
    };
    virtual bool CopyDirect(const Texture2D& pTexture, bool pOpaque, const SourceRect& pSource, float pX, float pY, float pW, float pH,
                            Color32 pTint) {
        (void)pTexture, (void)pOpaque, (void)pSource, (void)pX, (void)pY, (void)pW, (void)pH, (void)pTint;
        return false;
    }
    // Triangles of pTexture, as DrawGeometry takes them, that did not go as rectangles.
    virtual bool TrianglesDirect(const Texture2D& pTexture, const UIVertex* pVertices, int pVertexCount, const int* pIndices,
                                 int pIndexCount) {
        (void)pTexture, (void)pVertices, (void)pVertexCount, (void)pIndices, (void)pIndexCount;
        return false;
    }
    // Called before SDL draws into or reads the target, so that a back end drawing by itself can
    // finish what it put off.
    virtual void BeforeSdlDrawing() {}
    // The clip in SDL coordinates, when clipping.
    bool mClipping = false;
    int mClipX = 0, mClipY = 0, mClipW = 0, mClipH = 0;

    // Forgets uploaded textures that were not drawn for a while; call once a frame.
    void SweepTextures();
    void ReleaseTextures();

    int mWidth = 0, mHeight = 0;
    SDL_Renderer* mRenderer = nullptr;

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
        bool opaque = false; // every pixel has full alpha: drawn without blending
    };
    bool DrawRectQuad(const Texture2D* pSource, SDL_Texture* pTexture, bool pOpaque, const UIVertex* pVertices, const int* pIndices);
    SDL_Texture* Upload(const Texture2D& pTexture, bool* pOpaque = nullptr);
    void DrawTriangles(SDL_Texture* pTexture, const UIVertex* pVertices, int pVertexCount, const int* pIndices, int pIndexCount);
    SDL_Texture* Upload(RenderTexture& pTexture);

    std::unordered_map<std::uint64_t, Cached> mTextures;
    std::unordered_map<const RenderTexture*, Cached> mRenderTextures;
    // SDL_Vertex's layout, so that SDL's header stays out of this one (checked where it is used).
    struct Vertex {
        float x, y;
        std::uint8_t r, g, b, a;
        float u, v;
    };
    std::vector<Vertex> mScratch;
    std::int64_t mFrame = 0;
};

} // namespace Eng
