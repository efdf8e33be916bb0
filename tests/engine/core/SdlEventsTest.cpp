#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/SdlEvents.h"
#include "engine/loop/PlayerLoop.h"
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
    click.button.y = 0; // top row of the window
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
    finger(SDL_FINGERMOTION, 4711); // a lifted finger is not followed
    host.Frame();
    EXPECT_TRUE(Input::pointerEvents().empty());
    SdlEvents::Stop();
}

// While the screen has an owner (an ad over the game), the desktop's presses, drags, wheel and
// keys reach only the owner; a press the owner took stays its own to the release, and a button the
// scene held when the owner came reads as released.
TEST(SdlEvents, ACapturedScreenKeepsEveryPointerEventFromTheScene) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    LorqTest::EngineHost host;
    ASSERT_TRUE(SdlEvents::Start());
    auto mouse = [](Uint32 pType, int pX, int pY) {
        SDL_Event e{};
        e.type = pType;
        if (pType == SDL_MOUSEMOTION) {
            e.motion.x = pX;
            e.motion.y = pY;
        } else if (pType == SDL_MOUSEWHEEL) {
            e.wheel.y = 1;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = pX;
            e.button.y = pY;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    auto finger = [](Uint32 pType) {
        SDL_Event e{};
        e.type = pType;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.5f;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    auto kinds = [](const std::vector<PointerInput>& pEvents) {
        std::string out;
        for (const PointerInput& p : pEvents) out += "DUMS"[static_cast<int>(p.kind)];
        return out;
    };

    mouse(SDL_MOUSEBUTTONDOWN, 10, 10); // the scene's press
    host.Frame();
    ASSERT_TRUE(Input::GetMouseButton(0));
    const Vector3 scenePointer = Input::mousePosition();

    Input::SetScreenCapture(true);
    mouse(SDL_MOUSEMOTION, 200, 300);
    mouse(SDL_MOUSEBUTTONUP, 200, 300);
    mouse(SDL_MOUSEBUTTONDOWN, 200, 300);
    finger(SDL_FINGERDOWN);
    mouse(SDL_MOUSEWHEEL, 0, 0);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    host.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "the keyboard is the owner's too";
    // The finger comes first: SDL's finger watch takes touches as they are pushed.
    EXPECT_EQ(kinds(Input::capturedPointerEvents()), "DMUDS");
    EXPECT_TRUE(Input::pointerEvents().empty());
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the scene's press is let go of";
    EXPECT_FALSE(Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mouseScrollDelta().y, 0);
    EXPECT_EQ(Input::mousePosition().x, scenePointer.x) << "the scene's pointer stays where it was";

    // The owner lets go of the screen while the mouse and the finger are still down on it.
    Input::SetScreenCapture(false);
    mouse(SDL_MOUSEMOTION, 250, 300);
    mouse(SDL_MOUSEBUTTONUP, 250, 300);
    finger(SDL_FINGERUP);
    host.Frame();
    EXPECT_EQ(kinds(Input::capturedPointerEvents()), "UMU");
    EXPECT_TRUE(Input::pointerEvents().empty());
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    mouse(SDL_MOUSEBUTTONDOWN, 300, 300); // a new press is the scene's again
    host.Frame();
    EXPECT_TRUE(Input::capturedPointerEvents().empty());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(kinds(Input::pointerEvents()), "D");
    SdlEvents::Stop();
}
