#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/SdlEvents.h"
#include "support/EngineHost.h"

using namespace Eng;

// The desktop's window and input events reach the engine through SDL's queue (dummy video driver).
TEST(SdlEvents, FocusCloseAndPointerReachTheEngine) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    LorqTest::EngineHost host;
    ASSERT_TRUE(SdlEvents::Start());
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    host.Frame();
    EXPECT_TRUE(Application::isPaused());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(focus);
    host.Frame();
    EXPECT_FALSE(Application::isPaused());

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 100;
    click.button.y = 0;  // top row of the window
    push(click);
    host.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().y, static_cast<float>(Screen::height() - 1));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    host.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    host.Frame();
    EXPECT_TRUE(Application::isQuitting());
    SdlEvents::Stop();
}
