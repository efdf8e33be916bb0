#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>

#include "engine/loop/PlayerLoop.h"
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
    EXPECT_TRUE(PlayerLoop::isPaused());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(focus);
    host.Frame();
    EXPECT_FALSE(PlayerLoop::isPaused());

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
    EXPECT_TRUE(PlayerLoop::isQuitting());
    SdlEvents::Stop();
}

// The desktop's finger ids are arbitrary tracking numbers; touches are numbered from 0 by arrival,
// a lifted finger's number is given to the next finger, and touch 0 drives the pointer.
TEST(SdlEvents, FingersAreNumberedFromZeroByArrival) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    LorqTest::EngineHost host;
    ASSERT_TRUE(SdlEvents::Start());
    auto finger = [](Uint32 pType, SDL_FingerID pId) {
        SDL_Event e{};
        e.type = pType;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = pId;
        e.tfinger.x = 0.25f;
        e.tfinger.y = 0.5f;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    struct Step {
        Uint32 type;
        SDL_FingerID finger;
        int touch;
    };
    for (const Step s : {Step{SDL_FINGERDOWN, 4711, 0}, Step{SDL_FINGERDOWN, 12, 1}, Step{SDL_FINGERMOTION, 12, 1},
                         Step{SDL_FINGERUP, 4711, 0}, Step{SDL_FINGERDOWN, 99, 0}}) {
        finger(s.type, s.finger);
        host.Frame();
        ASSERT_EQ(Input::pointerEvents().size(), 1u) << s.finger;
        EXPECT_EQ(Input::pointerEvents()[0].pointerId, s.touch) << s.finger;
    }
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the new touch 0 presses the pointer";
    EXPECT_NEAR(Input::mousePosition().x, 0.25f * static_cast<float>(Screen::width()), 1.0f);
    finger(SDL_FINGERMOTION, 4711);  // a lifted finger is not followed
    host.Frame();
    EXPECT_TRUE(Input::pointerEvents().empty());
    SdlEvents::Stop();
}
