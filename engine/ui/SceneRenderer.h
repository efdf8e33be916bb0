#pragma once
#include <cstdint>

namespace Eng {

class Renderer;

// Draws a frame: clears to the main camera's background colour, draws the world's sprite
// renderers seen by the main camera (its culling mask) in sorting order, then the UI canvases in
// sorting order (GraphicRegistry), clipped by their masks and faded by their canvas groups.
//
// The player loop's render step draws into the screen and presents it when drawEveryFrame is on:
// from the start with a window; off in headless runs, where Renderer::Screenshot draws on demand.
// Nothing here allocates once the scratch lists have grown.
class SceneRenderer {
public:
    static void Render(Renderer& pTarget);
    // The render step: Render(Renderer::screen()) and Present, when drawEveryFrame.
    static void RenderFrame();

    static void SetDrawEveryFrame(bool pDraw);
    static bool drawEveryFrame();
    // The frame count of the last Render into the screen (-1: none yet).
    static std::int64_t lastDrawnFrame();
    // Graphics and sprites drawn by the last Render.
    static int lastDrawCount();
};

} // namespace Eng
