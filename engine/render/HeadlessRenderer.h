#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace Eng {

// Draws into an off-screen surface with SDL's software renderer: no display needed, so screen
// captures and render textures work in headless runs.
class HeadlessRenderer : public Renderer {
public:
    HeadlessRenderer(int pWidth, int pHeight);
    ~HeadlessRenderer() override;
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    int width() const override { return mWidth; }
    int height() const override { return mHeight; }
    void Clear(Color32 pColor) override;
    void FillRect(const Rect& pRect, Color32 pColor) override;
    void DrawTexture(const Texture2D& pTexture, const Rect& pSource, const Rect& pDest,
                     Color32 pTint = {255, 255, 255, 255}) override;
    std::vector<Color32> ReadPixels(int pX, int pY, int pWidth, int pHeight) override;
    // Replaces an area (lower-left corner pX, pY) with RGBA rows given top row first, without
    // blending or allocating: video frames go in this way. Areas not inside the target are refused.
    bool WritePixels(int pX, int pY, int pWidth, int pHeight, const std::uint8_t* pRgbaTopDown);

    bool valid() const { return mRenderer != nullptr; }

private:
    friend class Renderer;

    int mWidth = 0, mHeight = 0;
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
};

} // namespace Eng
