#pragma once
#include "engine/render/SdlRenderer.h"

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

protected:
    bool FillTranslucent(float pX, float pY, float pW, float pH, Color32 pColor) override;

private:
    SDL_Surface* mSurface = nullptr;
};

} // namespace Eng
