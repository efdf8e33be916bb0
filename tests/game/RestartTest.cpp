// The menu's restart of a round, pressed where it is drawn: asked once more, then a new round
// at once; only while a round is played.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/SpriteAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "framework/app/TovlinApp.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/widget/UText.h"
#include "game/FightManager.h"
#include "game/FightModel.h"
#include "game/FruitItem.h"
#include "game/GConst.h"
#include "game/GameApp.h"
#include "game/GamePlayer.h"
#include "game/MainVController.h"
#include "game/MenuController.h"
#include "game/StartController.h"
#include "support/GameField.h"

namespace {

using namespace ZK::Fruit::Vimble;

Lorq::UIManager* UI() { return Lorq::TovlinApp::UI(); }

class RestartTest : public ::testing::Test {
protected:
    RestartTest() {
        game.host().Frame(30);
        UI()->Find<StartController>()->Start(); // the first round, as the start button does
        game.host().AdvanceGame(1.0f);
        menu = UI()->Get<MenuController>();
    }
    LorqTest::TestHost& host() { return game.host(); }

    // A press and release at the centre of a control, as drawn; false when it is not on screen.
    bool Press(Lorq::BUController* pWindow, const char* pControl) {
        Eng::GameObject* go = pWindow->GetComp<Eng::GameObject>(pControl);
        if (!go || !go->activeInHierarchy()) return false;
        const auto c = go->GetComponent<Eng::RectTransform>()->GetWorldCorners();
        host().Frame(20); // clicks closer than 0.3 s are one click
        host().Tap((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
        return true;
    }
    void OpenMenu() {
        ASSERT_TRUE(Press(UI()->Find<MainVController>(), "menuBtn"));
        host().Frame(40);
        ASSERT_TRUE(menu->IsShowed());
    }
    bool Asking() { return menu->GetComp<Eng::GameObject>("restartQuestion")->activeSelf(); }
    int played() { return GamePlayer::Game()->GetCount(GConst::kPlayCountId); }

    LorqTest::GameField game;
    MenuController* menu = nullptr;
};

TEST_F(RestartTest, RestartAsksFirstAndCancelLeavesTheRoundAsItWas) {
    for (int i = 0; i < 3; ++i) game.Spawn(5 + i, {-2.0f + 2.0f * static_cast<float>(i), -3, 0}, false);
    game.field()->AddScore(120);
    OpenMenu();
    EXPECT_FALSE(Asking());
    ASSERT_TRUE(Press(menu, "restartBtn"));
    EXPECT_TRUE(Asking());
    ASSERT_TRUE(Press(menu, "restartNoBtn"));
    EXPECT_FALSE(Asking());
    host().Frame(40);
    EXPECT_TRUE(menu->IsShowed()) << "the menu stays";
    EXPECT_EQ(FightModel::levelScore, 120);
    EXPECT_EQ(FightModel::allItems.Count(), 3);
    EXPECT_EQ(played(), 1);
}

// Yes: the menu closes and a new round starts at once: counted, the field empty, the score 0, the
// bombs nine again; a score above the best is kept as the best.
TEST_F(RestartTest, YesStartsANewRoundAtOnceAndKeepsAHigherBest) {
    GamePlayer::Asset()->SetCoin(100, false);
    for (int i = 0; i < 3; ++i) game.Spawn(5 + i, {-2.0f + 2.0f * static_cast<float>(i), -3, 0}, false);
    game.field()->AddScore(250);
    FightModel::adTimesCount = 4;
    OpenMenu();
    ASSERT_TRUE(Press(menu, "restartBtn"));
    ASSERT_TRUE(Press(menu, "restartYesBtn"));
    host().Frame(40);
    EXPECT_FALSE(menu->IsShowed());
    EXPECT_EQ(GameApp::state, GameState::Ready);
    EXPECT_EQ(played(), 2);
    EXPECT_EQ(FightModel::levelScore, 0);
    EXPECT_EQ(FightModel::allItems.Count(), 0);
    EXPECT_EQ(game.field()->fruitHolder->childCount(), 0);
    EXPECT_EQ(FightModel::adTimesCount, FightModel::kBombsPerRound);
    EXPECT_EQ(GamePlayer::Asset()->GetCoin(), 250);
    EXPECT_EQ(UI()->Find<MainVController>()->GetComp<Lorq::UText>("scoreLabel")->text, "0");
    EXPECT_FALSE(UI()->Find<StartController>()->IsShowed()) << "straight into the new round";

    // The new round plays.
    host().PointerDown(game.ScreenAt(0).x, 640);
    host().Frame();
    EXPECT_EQ(GameApp::state, GameState::StandBy);
}

// A bomb still walking the field when the round restarts explodes nothing of the new round.
TEST_F(RestartTest, ARestartStopsABombStillWalkingTheField) {
    for (int i = 0; i < 10; ++i) game.Spawn(1, {-3.0f + 0.66f * static_cast<float>(i), 0, 0}, false)->boom->AddClip({"boom", 300, 30});
    game.field()->BoomSkill();
    host().AdvanceGame(0.25f);
    ASSERT_TRUE(game.field()->mIsBoomSkill);
    ASSERT_TRUE(GameApp::RestartRound());
    FruitItem* fresh = game.Spawn(2, {0, -3, 0}, false);
    host().AdvanceGame(1.5f);
    EXPECT_FALSE(fresh->mIsBoom);
    EXPECT_EQ(FightModel::levelScore, 0);
    EXPECT_FALSE(game.field()->mIsBoomSkill);
}

// Between rounds (the start window up, or the round ending) there is nothing to restart.
TEST_F(RestartTest, BetweenRoundsTheMenuOffersNoRestart) {
    OpenMenu();
    EXPECT_TRUE(menu->GetComp<Eng::GameObject>("restartBtn")->activeSelf());
    ASSERT_TRUE(Press(menu, "closeBtn"));
    host().Frame(40);
    for (GameState s : {GameState::GameOver, GameState::CaculteScore, GameState::None}) {
        GameApp::state = s;
        UI()->Open<MenuController>();
        host().Frame(40);
        EXPECT_FALSE(menu->GetComp<Eng::GameObject>("restartBtn")->activeSelf()) << static_cast<int>(s);
        EXPECT_FALSE(GameApp::RestartRound());
        menu->OnCloseBtnClick();
        host().Frame(40);
    }
    EXPECT_EQ(played(), 1);
}

// The restart button and the question lie within their panels, clear of the menu's other rows,
// and their labels fit their buttons.
TEST_F(RestartTest, TheRestartButtonAndTheQuestionFitTheirPanels) {
    OpenMenu();
    ASSERT_TRUE(Eng::Renderer::screen().Screenshot((std::filesystem::path(LORQ_TEST_OUTPUT_DIR) / "menu-with-restart.png").string()));
    ASSERT_TRUE(Press(menu, "restartBtn"));
    host().Frame(20); // the question's pop is done
    // For a look by eye (the build folder).
    ASSERT_TRUE(Eng::Renderer::screen().Screenshot((std::filesystem::path(LORQ_TEST_OUTPUT_DIR) / "menu-restart-question.png").string()));
    auto box = [](Eng::Transform* pT) {
        const auto c = pT->gameObject()->GetComponent<Eng::RectTransform>()->GetWorldCorners();
        return std::array<float, 4>{c[0].x, c[0].y, c[2].x, c[2].y};
    };
    auto inside = [](const std::array<float, 4>& a, const std::array<float, 4>& b) {
        return a[0] >= b[0] - 0.5f && a[1] >= b[1] - 0.5f && a[2] <= b[2] + 0.5f && a[3] <= b[3] + 0.5f;
    };
    auto overlaps = [](const std::array<float, 4>& a, const std::array<float, 4>& b) {
        return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
    };
    Eng::Transform* panel = menu->GetComp<Eng::GameObject>("restartBtn")->transform()->parent();
    Eng::Transform* restart = panel->Find("RestartBtn");
    EXPECT_TRUE(inside(box(restart), box(panel->Find("Plate"))));
    for (const char* other : {"Music", "Footer", "Title", "CloseBtn"})
        EXPECT_FALSE(overlaps(box(restart), box(panel->Find(other)))) << other;

    Eng::Transform* plate = menu->GetComp<Eng::GameObject>("restartQuestion")->transform()->Find("Plate");
    for (const char* button : {"YesBtn", "NoBtn"}) EXPECT_TRUE(inside(box(plate->Find(button)), box(plate))) << button;
    EXPECT_FALSE(overlaps(box(plate->Find("YesBtn")), box(plate->Find("NoBtn"))));
    // Every label's laid-out text within its rectangle.
    for (Eng::Transform* label : {restart->Find("Label"), plate->Find("Title"), plate->Find("Text"), plate->Find("Note"),
                                  plate->Find("YesBtn/Label"), plate->Find("NoBtn/Label")}) {
        ASSERT_TRUE(label);
        auto* text = label->gameObject()->GetComponent<Eng::Text>();
        const auto b = box(label);
        EXPECT_LE(text->preferredWidth(), b[2] - b[0]) << text->text;
        EXPECT_LE(text->preferredHeight(), b[3] - b[1]) << text->text;
    }
}

} // namespace
