#pragma once
#include "engine/render/SdlRenderer.h"
#include <cstdint>

struct SDL_Surface;

namespace Eng {

// Draws into an off-screen surface with SDL's software renderer: no display needed, so screen
// captures and render textures work in headless runs.
class HeadlessRenderer : public SdlRenderer {
public:
    HeadlessRenderer(int pWidth, int pHeight);
    ~HeadlessRenderer() override;
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    void Present() override;
    // The drawn pixels (RGBA, rows top first), for copying this target into another renderer.
    const SDL_Surface* surface() const { return mSurface; }
    // Replaces an area (lower-left corner pX, pY) with RGBA rows given top row first, without
    // blending or allocating: video frames go in this way. Areas not inside the target are refused.
    bool WritePixels(int pX, int pY, int pWidth, int pHeight, const std::uint8_t* pRgbaTopDown);

protected:
    bool FillTranslucent(float pX, float pY, float pW, float pH, Color32 pColor) override;

private:
    SDL_Surface* mSurface = nullptr;
};

} // namespace Eng
