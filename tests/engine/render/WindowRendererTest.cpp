#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/WindowRenderer.h"
#include "support/NearAsserts.h"

namespace {

using namespace Eng;

// Runs on whatever video driver SDL has: the suite's dummy driver, or X (under Xvfb) when
// SDL_VIDEODRIVER says so.
TEST(WindowRendererTest, DrawsTheLayoutSizeAndMapsPointersThroughTheLetterbox) {
    WindowRenderer window("Lorq test", 720, 1280, 900, 800);
    if (!window.valid()) GTEST_SKIP() << "no window on this video driver: " << SDL_GetError();
    EXPECT_EQ(window.width(), 720);
    EXPECT_EQ(window.height(), 1280);
    window.Clear({0, 0, 0, 255});
    window.FillRect({100, 200, 50, 50}, {255, 0, 0, 255});
    const auto pixels = window.ReadPixels(100, 200, 1, 1);
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixels[0], Color32(255, 0, 0, 255));
    window.Present();

    int w = 0, h = 0;
    SDL_GetWindowSize(window.window(), &w, &h);
    // The 720 x 1280 picture scaled to the window's height, centred between black bars.
    const float scale = std::min(w / 720.0f, h / 1280.0f);
    const float left = (w - 720 * scale) / 2, top = (h - 1280 * scale) / 2;
    LorqTest::ExpectNear(WindowRenderer::WindowToScreen(left + 360 * scale, top + 640 * scale), {360, 640}, 1.0f);
    LorqTest::ExpectNear(WindowRenderer::WindowToScreen(left, top), {0, 1280}, 1.0f);
    EXPECT_LT(WindowRenderer::WindowToScreen(left - 10, top + 10).x, 0); // on the bar: off the screen
}

} // namespace
