// The desktop's keys on the real game: injected as the window backend injects them, and in a
// window as SDL delivers them.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/WindowRenderer.h"
#include "framework/app/TovlinApp.h"
#include "framework/ui/UIManager.h"
#include "game/BoomController.h"
#include "game/FightManager.h"
#include "game/FightModel.h"
#include "game/FruitItem.h"
#include "game/GameApp.h"
#include "game/MenuController.h"
#include "game/StartController.h"
#include "support/GameField.h"

namespace {

using namespace ZK::Fruit::Vimble;
using Eng::KeyCode;

Lorq::UIManager* UI() { return Lorq::TovlinApp::UI(); }

class KeyboardPlayTest : public ::testing::Test {
protected:
    explicit KeyboardPlayTest(LorqTest::GameField::Options pOptions = {}) : game(pOptions) {}
    void SetUp() override {
        host().Frame(30);
        UI()->Find<StartController>()->Start();
        host().AdvanceGame(1.0f); // the start window fades away
        ASSERT_EQ(GameApp::state, GameState::Ready);
    }
    LorqTest::TestHost& host() { return game.host(); }
    // pKey held for pFrames frames.
    void Hold(KeyCode pKey, int pFrames) {
        Eng::Input::InjectKeyDown(pKey);
        host().Frame(pFrames);
        Eng::Input::InjectKeyUp(pKey);
        host().Frame();
    }
    FruitItem* hanging() { return game.field()->hangingFruit(); }

    LorqTest::GameField game;
};

// The arrows (or A and D) take a fruit where the last one hung and steer it, always with its
// whole circle inside the limits; Space (or Down) lets it fall where it is.
TEST_F(KeyboardPlayTest, ArrowsTakeAndSteerTheFruitAndSpaceDropsIt) {
    struct Case {
        KeyCode key;
        float direction;
    };
    for (const Case c : {Case{KeyCode::RightArrow, 1}, Case{KeyCode::A, -1}, Case{KeyCode::D, 1}, Case{KeyCode::LeftArrow, -1}}) {
        SCOPED_TRACE(static_cast<int>(c.key));
        ASSERT_EQ(GameApp::state, GameState::Ready);
        const float from = game.field()->mStartPos.x;
        Eng::Input::InjectKeyDown(c.key);
        host().Frame();
        FruitItem* fruit = hanging();
        ASSERT_TRUE(fruit) << "a steering key takes a fruit";
        const float start = fruit->transform()->position().x;
        EXPECT_NEAR(start, game.field()->ClampHangingX(*fruit, from), 0.15f) << "where the last one hung";
        host().Frame(9); // ten frames held in all
        const float moved = fruit->transform()->position().x - start;
        EXPECT_NEAR(moved, c.direction * FightManager::kKeySteerSpeed * 9.0f / 60.0f, 0.12f);
        // Held long, it stops at the limit, its edge inside.
        host().Frame(90);
        Eng::Input::InjectKeyUp(c.key);
        host().Frame();
        EXPECT_NEAR(std::fabs(fruit->transform()->position().x) + fruit->worldRadius(), FightManager::kLimit, 1e-3);
        EXPECT_EQ(GameApp::state, GameState::StandBy) << "it hangs until dropped";

        Hold(c.direction > 0 ? KeyCode::Space : KeyCode::DownArrow, 1);
        EXPECT_EQ(hanging(), nullptr);
        EXPECT_FLOAT_EQ(fruit->body()->gravityScale(), FruitItem::kDropGravity);
        host().AdvanceGame(0.4f);
        EXPECT_EQ(GameApp::state, GameState::Ready);
    }
}

// The pointer does not drag a fruit the keys hold, until it presses; a press hands it back.
TEST_F(KeyboardPlayTest, TheMouseLeavesAKeyHeldFruitAloneUntilItPresses) {
    Hold(KeyCode::RightArrow, 5);
    FruitItem* fruit = hanging();
    ASSERT_TRUE(fruit);
    const float x = fruit->transform()->position().x;
    Eng::Input::InjectPointerMove(game.ScreenAt(-2));
    host().Frame(3);
    EXPECT_NEAR(fruit->transform()->position().x, x, 1e-3);
    host().PointerDown(game.ScreenAt(-1).x, 640);
    host().Frame();
    Eng::Input::InjectPointerMove(game.ScreenAt(-1.5f));
    host().Frame();
    EXPECT_NEAR(fruit->transform()->position().x, -1.5f, 1e-3) << "the press took it over";
    EXPECT_EQ(FightModel::allItems.Count(), 1) << "and asked for no second fruit";
}

// One press of Space with nothing hanging: a fruit comes and falls at once, where the keys aim.
TEST_F(KeyboardPlayTest, SpaceWithNothingHangingDropsTheNextFruitAtOnce) {
    const int shown = FightModel::nextChess;
    Hold(KeyCode::Space, 1);
    ASSERT_EQ(FightModel::allItems.Count(), 1);
    FruitItem* fruit = FightModel::allItems[0];
    EXPECT_EQ(static_cast<int>(fruit->fruitType), shown);
    EXPECT_EQ(hanging(), nullptr);
    EXPECT_EQ(GameApp::state, GameState::InProgress);
    EXPECT_FLOAT_EQ(fruit->body()->gravityScale(), FruitItem::kDropGravity);
    EXPECT_NEAR(fruit->transform()->position().x, game.field()->ClampHangingX(*fruit, 0), 0.05f);
}

// Escape goes back: the menu opens; again, it closes. With the restart question up, the first
// Escape answers no. A dialog takes the play keys.
TEST_F(KeyboardPlayTest, EscapeOpensAndClosesTheMenuAndDialogsTakeThePlayKeys) {
    auto* menu = UI()->Get<MenuController>();
    host().Key(KeyCode::Escape);
    host().Frame(40);
    ASSERT_TRUE(menu->IsShowed());
    Hold(KeyCode::Space, 1);
    Hold(KeyCode::RightArrow, 10);
    EXPECT_EQ(FightModel::allItems.Count(), 0) << "no fruit under the menu";

    menu->OnRestartClick();
    ASSERT_TRUE(menu->IsAskingRestart());
    host().Key(KeyCode::Escape);
    EXPECT_FALSE(menu->IsAskingRestart());
    host().Frame(40);
    EXPECT_TRUE(menu->IsShowed());
    host().Key(KeyCode::Escape);
    host().Frame(40);
    EXPECT_FALSE(menu->IsShowed());

    // Escape closes the bomb window as its close button does.
    UI()->Open<BoomController>();
    host().Frame(40);
    ASSERT_TRUE(UI()->Find<BoomController>()->IsShowed());
    host().Key(KeyCode::Escape);
    host().Frame(40);
    EXPECT_FALSE(UI()->Find<BoomController>()->IsShowed());
    EXPECT_FALSE(menu->IsShowed()) << "one window per Escape";

    // While the game clock stands still no key plays.
    Lorq::TovlinApp::Pause();
    Hold(KeyCode::Space, 1);
    host().Key(KeyCode::Escape);
    host().Frame(40);
    Lorq::TovlinApp::Resume();
    EXPECT_EQ(FightModel::allItems.Count(), 0);
    EXPECT_FALSE(menu->IsShowed());
}

TEST_F(KeyboardPlayTest, F11SwitchesFullScreenBackAndForth) {
    ASSERT_FALSE(Eng::Screen::fullScreen());
    host().Key(KeyCode::F11);
    EXPECT_TRUE(Eng::Screen::fullScreen());
    host().Key(KeyCode::F11);
    EXPECT_FALSE(Eng::Screen::fullScreen());
}

// In a desktop window the keys come from SDL, and F11 switches the window itself.
class WindowKeysTest : public KeyboardPlayTest {
protected:
    WindowKeysTest() : KeyboardPlayTest({.warmPools = true, .openWindow = true}) {}
    void SetUp() override {
        window = Eng::WindowRenderer::current();
        if (!window) GTEST_SKIP() << "no window on this video driver: " << SDL_GetError();
        KeyboardPlayTest::SetUp();
    }
    void TearDown() override {
        if (window) window->SetFullScreen(false);
    }
    void Send(SDL_Keycode pKey, bool pDown) {
        SDL_Event e{};
        e.type = pDown ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window->window());
        e.key.state = pDown ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = pKey;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(pKey);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Press(SDL_Keycode pKey, int pFrames = 1) {
        Send(pKey, true);
        host().Frame(pFrames);
        Send(pKey, false);
        host().Frame();
    }
    Eng::WindowRenderer* window = nullptr;
};

TEST_F(WindowKeysTest, SdlKeysPlayAndF11FillsTheDisplay) {
    Press(SDLK_d, 10);
    FruitItem* fruit = hanging();
    ASSERT_TRUE(fruit);
    EXPECT_GT(fruit->transform()->position().x, 0.5f);
    Press(SDLK_SPACE);
    EXPECT_EQ(hanging(), nullptr);
    EXPECT_EQ(GameApp::state, GameState::InProgress);

    Press(SDLK_F11);
    EXPECT_TRUE(SDL_GetWindowFlags(window->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_TRUE(Eng::Screen::fullScreen());
    Press(SDLK_F11);
    EXPECT_FALSE(SDL_GetWindowFlags(window->window()) & SDL_WINDOW_FULLSCREEN);
    EXPECT_FALSE(Eng::Screen::fullScreen());
}

} // namespace
