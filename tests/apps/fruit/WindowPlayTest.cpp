// The game in a desktop window: SDL's own events (pushed on its queue, as the desktop sends them)
// reach the real window renderer, the letter-box mapping, the screens and the field.
#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <filesystem>

#include "apps/fruit/FocusPause.h"
#include "engine/ads/AdSimulator.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowRenderer.h"
#include "framework/ads/AdManager.h"
#include "framework/app/TovlinApp.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/widget/UText.h"
#include "game/BoomController.h"
#include "game/FightManager.h"
#include "game/FightModel.h"
#include "game/FruitItem.h"
#include "game/GConst.h"
#include "game/GameApp.h"
#include "game/MainVController.h"
#include "game/MenuController.h"
#include "game/PauseController.h"
#include "game/StartController.h"
#include "support/GameField.h"

namespace {

using namespace ZK::Fruit::Vimble;

class WindowPlayTest : public ::testing::Test {
protected:
    WindowPlayTest() : game({.warmPools = true, .openWindow = true}) {}
    void SetUp() override {
        window = Eng::WindowRenderer::current();
        if (!window) GTEST_SKIP() << "no window on this video driver: " << SDL_GetError();
        focus.Attach();
        host().Frame(30);
    }
    void TearDown() override { focus.Detach(); }
    LorqTest::TestHost& host() { return game.host(); }

    // Where a layout point (pixels, y up) is drawn in the window (SDL points, y down).
    SDL_FPoint InWindow(Eng::Vector2 pAt) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window->window(), &w, &h);
        const float scale = std::min(w / 720.0f, h / 1280.0f);
        const float left = (w - 720 * scale) / 2, top = (h - 1280 * scale) / 2;
        return {left + pAt.x * scale, top + (1280 - pAt.y) * scale};
    }

    enum class Device { Mouse, Touch };
    enum class Act { Down, Move, Up };
    // One pointer event as the desktop sends it, at a window point.
    void Send(Device pDevice, Act pAct, SDL_FPoint pAt) {
        SDL_Event e{};
        if (pDevice == Device::Mouse) {
            if (pAct == Act::Move) {
                e.type = SDL_MOUSEMOTION;
                e.motion.windowID = SDL_GetWindowID(window->window());
                e.motion.x = static_cast<int>(pAt.x);
                e.motion.y = static_cast<int>(pAt.y);
                e.motion.state = SDL_BUTTON_LMASK;
            } else {
                e.type = pAct == Act::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.windowID = SDL_GetWindowID(window->window());
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = pAct == Act::Down ? SDL_PRESSED : SDL_RELEASED;
                e.button.clicks = 1;
                e.button.x = static_cast<int>(pAt.x);
                e.button.y = static_cast<int>(pAt.y);
            }
        } else {
            int w = 0, h = 0;
            SDL_GetWindowSize(window->window(), &w, &h);
            e.type = pAct == Act::Down ? SDL_FINGERDOWN : pAct == Act::Move ? SDL_FINGERMOTION : SDL_FINGERUP;
            e.tfinger.windowID = SDL_GetWindowID(window->window());
            e.tfinger.fingerId = 3;
            e.tfinger.x = pAt.x / static_cast<float>(w);
            e.tfinger.y = pAt.y / static_cast<float>(h);
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Focus(bool pGained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window->window());
        e.window.event = pGained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // For a look: <build>/windows/<pName>, the frame as the window shows it.
    void Shoot(const char* pName) {
        const auto dir = std::filesystem::path(LORQ_TEST_OUTPUT_DIR) / "windows";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(Eng::Renderer::screen().Screenshot((dir / pName).string()));
    }
    // The field's point at world x, a little above the middle of the container.
    Eng::Vector2 FieldAt(float pWorldX) const { return game.ScreenAt(pWorldX); }

    // Presses the start button where the window shows it.
    void PressStart() {
        auto* start = Lorq::TovlinApp::UI()->Find<StartController>();
        ASSERT_TRUE(start && start->IsShowed());
        const auto c = start->GetComp<Eng::GameObject>("startBtn")->GetComponent<Eng::RectTransform>()->GetWorldCorners();
        const SDL_FPoint at = InWindow({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
        Send(Device::Mouse, Act::Down, at);
        host().Frame(2);
        Send(Device::Mouse, Act::Up, at);
        host().Frame(2);
        ASSERT_EQ(GameApp::state, GameState::Ready);
        host().AdvanceGame(1.0f); // the overlay fades away
    }

    // Press, drag and release with one device: the fruit follows and drops where it was let go.
    void PlayDrop(Device pDevice, float pFrom, float pTo) {
        Send(pDevice, Act::Down, InWindow(FieldAt(pFrom)));
        host().Frame(2);
        ASSERT_EQ(GameApp::state, GameState::StandBy);
        FruitItem* hanging = game.field()->hangingFruit();
        ASSERT_NE(hanging, nullptr);
        Send(pDevice, Act::Move, InWindow(FieldAt(pTo)));
        host().Frame();
        EXPECT_NEAR(hanging->transform()->position().x, pTo, 0.05f);
        Send(pDevice, Act::Up, InWindow(FieldAt(pTo)));
        host().Frame();
        EXPECT_EQ(GameApp::state, GameState::InProgress);
        EXPECT_EQ(game.field()->hangingFruit(), nullptr);
        host().AdvanceGame(0.5f);
        EXPECT_EQ(GameApp::state, GameState::Ready);
        EXPECT_LT(hanging->transform()->position().y, game.field()->mStartPos.y) << "it fell";
    }

    LorqTest::GameField game;
    Eng::WindowRenderer* window = nullptr;
    Fruit::FocusPause focus;
};

TEST_F(WindowPlayTest, MouseAndTouchTakeAimAndDropAFruit) {
    PressStart();
    struct Case {
        Device device;
        float from, to;
    };
    for (const Case c : {Case{Device::Mouse, -2.0f, 1.5f}, Case{Device::Touch, 2.0f, -1.0f}}) {
        SCOPED_TRACE(c.device == Device::Mouse ? "mouse" : "touch");
        PlayDrop(c.device, c.from, c.to);
    }
}

// Losing the focus freezes the game's clock, with a fruit in the air; the focus back lets it fall on.
TEST_F(WindowPlayTest, TheGameStandsStillWhileTheWindowHasNoFocus) {
    PressStart();
    Send(Device::Mouse, Act::Down, InWindow(FieldAt(0)));
    host().Frame(2);
    FruitItem* fruit = game.field()->hangingFruit();
    ASSERT_NE(fruit, nullptr);
    Send(Device::Mouse, Act::Up, InWindow(FieldAt(0)));
    host().Frame(3);
    Focus(false);
    host().Frame();
    ASSERT_TRUE(focus.holding());
    const float time = Eng::Time::time();
    const float y = fruit->transform()->position().y;
    host().Frame(60);
    EXPECT_EQ(Eng::Time::time(), time);
    EXPECT_EQ(fruit->transform()->position().y, y) << "the fruit hangs in the air";
    EXPECT_EQ(GameApp::state, GameState::InProgress);
    // The screen says so, over the field and the windows.
    auto* paused = Lorq::TovlinApp::UI()->Find<PauseController>();
    ASSERT_TRUE(paused && paused->IsShowed());
    auto* title = paused->gameObject()->transform()->Find("Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gameObject()->GetComponent<Lorq::UText>()->GetText(), "PAUSED");
    Shoot("paused-window.png");

    Focus(true);
    host().Frame(30);
    EXPECT_FALSE(focus.holding());
    paused = Lorq::TovlinApp::UI()->Find<PauseController>();
    EXPECT_FALSE(paused && paused->IsShowed());
    EXPECT_GT(Eng::Time::time(), time + 0.4f);
    EXPECT_LT(fruit->transform()->position().y, y);
    EXPECT_EQ(GameApp::state, GameState::Ready);
}

// A wide window shows the portrait layout between black bars: presses land where the picture
// shows them (a bar is off the screen's edge), and the frame keeps its layout size.
TEST_F(WindowPlayTest, AResizedWindowLetterboxesTheLayoutAndItsPresses) {
    PressStart();
    SDL_SetWindowSize(window->window(), 1000, 700);
    host().Frame(2);
    int w = 0, h = 0;
    SDL_GetWindowSize(window->window(), &w, &h);
    if (w != 1000 || h != 700) GTEST_SKIP() << "this video driver keeps the window at " << w << " x " << h;
    EXPECT_EQ(Eng::Renderer::screen().width(), 720);
    EXPECT_EQ(Eng::Renderer::screen().height(), 1280);

    // Left of the picture (437.5 points wide, centred): off the screen's left edge, so a fruit
    // taken there hangs against the container's left wall.
    const SDL_FPoint bar{20, 350};
    Send(Device::Mouse, Act::Down, bar);
    host().Frame(2);
    EXPECT_LT(Eng::Input::mousePosition().x, 0);
    ASSERT_NE(game.field()->hangingFruit(), nullptr);
    FruitItem* atWall = game.field()->hangingFruit();
    EXPECT_NEAR(atWall->transform()->position().x, -FightManager::kLimit + atWall->worldRadius(), 0.01f);
    Send(Device::Mouse, Act::Up, bar);
    host().AdvanceGame(0.5f);
    EXPECT_EQ(GameApp::state, GameState::Ready);

    PlayDrop(Device::Mouse, 1.0f, -2.2f); // within reach of the largest fruit that hangs
    PlayDrop(Device::Touch, -1.0f, 2.2f);
}

// A test ad owns the window as a phone's ad does: presses, drags and releases anywhere (the field,
// the menu button, the bomb button under the close box) reach only the ad, the game stands still
// under it, and it runs on once the close box has been pressed and released there.
TEST_F(WindowPlayTest, AnAdOwnsTheScreenAndTheGameWaitsUnderIt) {
    PressStart();
    ASSERT_GE(host().FrameUntil([] { return Lorq::TovlinApp::Ad()->HasFull(); }, 30), 0);
    Send(Device::Mouse, Act::Down, InWindow(FieldAt(1)));
    host().Frame(2);
    FruitItem* fruit = game.field()->hangingFruit();
    ASSERT_NE(fruit, nullptr);
    Send(Device::Mouse, Act::Up, InWindow(FieldAt(1)));
    host().Frame(2);
    ASSERT_EQ(GameApp::state, GameState::InProgress);

    GameApp::ShowFull(GConst::kFullClose);
    host().Frame(2);
    ASSERT_TRUE(Eng::AdSimulator::overlay().visible);
    Shoot("test-ad-in-window.png");
    EXPECT_TRUE(Eng::PlayerLoop::isPausedFor(Eng::PauseReason::Covered));
    EXPECT_TRUE(focus.holding());
    const float time = Eng::Time::time();
    const float y = fruit->transform()->position().y;

    auto centreOf = [](Lorq::BUController* pWindow, const char* pControl) {
        const auto c = pWindow->GetComp<Eng::GameObject>(pControl)->GetComponent<Eng::RectTransform>()->GetWorldCorners();
        return Eng::Vector2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    };
    auto* mainv = Lorq::TovlinApp::UI()->Find<MainVController>();
    ASSERT_NE(mainv, nullptr);
    const float closeSize = 720 * Eng::AdSimulator::kCloseButtonSize;
    const Eng::Vector2 closeBox{720 - closeSize / 2, 1280 - closeSize / 2};
    struct Gesture {
        const char* what;
        Device device;
        Eng::Vector2 from, to;
    };
    const Gesture gestures[] = {
        {"a mouse drag over the field", Device::Mouse, FieldAt(-2), FieldAt(2)},
        {"a tap on the field", Device::Touch, FieldAt(0), FieldAt(0)},
        {"a tap on the menu button", Device::Mouse, centreOf(mainv, "menuBtn"), centreOf(mainv, "menuBtn")},
        {"a press on the close box let go elsewhere", Device::Mouse, closeBox, FieldAt(0)},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.what);
        Send(g.device, Act::Down, InWindow(g.from));
        host().Frame();
        Send(g.device, Act::Move, InWindow(g.to));
        host().Frame();
        Send(g.device, Act::Up, InWindow(g.to));
        host().Frame(20);
        EXPECT_TRUE(Eng::AdSimulator::overlay().visible);
        EXPECT_EQ(game.field()->hangingFruit(), nullptr) << "no fruit taken";
        EXPECT_FALSE(Lorq::TovlinApp::UI()->Find<MenuController>() && Lorq::TovlinApp::UI()->Find<MenuController>()->IsShowed());
        EXPECT_EQ(GameApp::state, GameState::InProgress);
        EXPECT_EQ(Eng::Time::time(), time) << "the game clock stands";
        EXPECT_EQ(fruit->transform()->position().y, y) << "the fruit hangs in the air";
    }

    // Closing: press and release on the close box, over the bomb button if it lies under it.
    Eng::Vector2 closeAt = closeBox;
    const Eng::Vector2 bomb = centreOf(mainv, "boomBtn");
    if (bomb.x >= 720 - closeSize && bomb.y >= 1280 - closeSize) closeAt = bomb;
    Send(Device::Mouse, Act::Down, InWindow(closeAt));
    host().Frame();
    Send(Device::Mouse, Act::Up, InWindow(closeAt));
    host().Frame();
    EXPECT_FALSE(Eng::AdSimulator::overlay().visible);
    EXPECT_FALSE(Eng::PlayerLoop::isPaused());
    host().Frame(30);
    auto* boom = Lorq::TovlinApp::UI()->Find<BoomController>();
    EXPECT_FALSE(boom && boom->IsShowed()) << "the press that closed the ad opened nothing";
    EXPECT_FALSE(focus.holding());
    EXPECT_GT(Eng::Time::time(), time + 0.4f);
    EXPECT_LT(fruit->transform()->position().y, y) << "the fruit falls on";
    EXPECT_EQ(GameApp::state, GameState::Ready);

    PlayDrop(Device::Mouse, -1.0f, 0.5f); // the pointer is the game's again
}

} // namespace
