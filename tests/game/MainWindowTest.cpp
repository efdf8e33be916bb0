// The main window as a player reads it during a round: the bombs left, the best score under the
// score, the next fruit beside it, the hand hint, and the points of each merge rising from it.
// Geometry is checked where it is drawn: rectangles and laid-out text in screen pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/app/TovlinApp.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/widget/UImage.h"
#include "framework/ui/widget/UText.h"
#include "game/FightManager.h"
#include "game/FightModel.h"
#include "game/FruitItem.h"
#include "game/GConst.h"
#include "game/GameApp.h"
#include "game/GamePlayer.h"
#include "game/MainVController.h"
#include "game/StartController.h"
#include "support/GameField.h"

namespace {

using namespace ZK::Fruit::Vimble;
namespace fs = std::filesystem;

// A screen rectangle (pixels, lower-left origin).
struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Inside(const Box& o) const { return x0 >= o.x0 - 0.5f && x1 <= o.x1 + 0.5f && y0 >= o.y0 - 0.5f && y1 <= o.y1 + 0.5f; }
    float cx() const { return (x0 + x1) / 2; }
    float cy() const { return (y0 + y1) / 2; }
};

std::ostream& operator<<(std::ostream& pOut, const Box& pBox) {
    return pOut << "(" << pBox.x0 << ", " << pBox.y0 << ") - (" << pBox.x1 << ", " << pBox.y1 << ")";
}

Box BoxOf(Eng::GameObject* pGo, float pScale = 1) {
    const auto c = pGo->GetComponent<Eng::RectTransform>()->GetWorldCorners();
    Box b{c[0].x, c[0].y, c[2].x, c[2].y};
    const float hw = (b.x1 - b.x0) * pScale / 2, hh = (b.y1 - b.y0) * pScale / 2, cx = b.cx(), cy = b.cy();
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

// The box the label's laid-out text takes, centred as the label aligns it (MiddleCenter / Left / Right).
Box TextBox(Eng::GameObject* pGo) {
    auto* text = pGo->GetComponent<Eng::Text>();
    const Box r = BoxOf(pGo);
    const float w = text->preferredWidth(), h = text->preferredHeight();
    const bool left = text->alignment == Eng::TextAnchor::MiddleLeft, right = text->alignment == Eng::TextAnchor::MiddleRight;
    const float x0 = left ? r.x0 : right ? r.x1 - w : r.cx() - w / 2;
    return {x0, r.cy() - h / 2, x0 + w, r.cy() + h / 2};
}

class MainWindowTest : public ::testing::Test {
protected:
    explicit MainWindowTest(LorqTest::GameField::Options pOptions = {}) : game(pOptions) {
        mainv = Lorq::TovlinApp::UI()->Find<MainVController>();
        game.host().Frame(30);
    }
    LorqTest::TestHost& host() { return game.host(); }
    Eng::GameObject* Control(const char* pName) { return mainv->GetComp<Eng::GameObject>(pName); }
    std::string TextOf(const char* pName) { return Control(pName)->GetComponent<Lorq::UText>()->text; }

    // The start window's own round start: counted, the field cleared.
    void StartRoundFromTheStartWindow() {
        auto* start = Lorq::TovlinApp::UI()->Find<StartController>();
        ASSERT_TRUE(start);
        start->Start();
        host().AdvanceGame(1.0f); // the overlay fades away
    }

    LorqTest::GameField game;
    MainVController* mainv = nullptr;
};

TEST_F(MainWindowTest, TheBombBadgeShowsTheBombsLeftInThisRound) {
    ASSERT_TRUE(mainv && Control("boomCount"));
    StartRoundFromTheStartWindow();
    EXPECT_EQ(TextOf("boomCount"), "9");
    game.Spawn(1, {0, 0, 0}, false);
    for (const char* left : {"8", "7"}) {
        game.field()->BoomSkill();
        host().AdvanceGame(0.5f);
        EXPECT_EQ(TextOf("boomCount"), left);
    }
    StartRoundFromTheStartWindow();
    EXPECT_EQ(TextOf("boomCount"), "9") << "a new round has nine again";
    // The count sits on the bomb button's badge, inside it.
    Eng::GameObject* count = Control("boomCount");
    EXPECT_TRUE(TextBox(count).Inside(BoxOf(count->transform()->parent()->gameObject()))) << "the number fits its badge";
}

// The best is the stored one until the round passes it; from then on it follows the score, and
// the round's end keeps it.
TEST_F(MainWindowTest, TheBestScoreStandsUnderTheScoreAndFollowsARoundThatPassesIt) {
    GamePlayer::Asset()->SetCoin(500, false);
    StartRoundFromTheStartWindow();
    EXPECT_EQ(TextOf("bestLabel"), "500");
    struct Case {
        int score;
        const char* best;
    };
    for (const Case c : {Case{300, "500"}, Case{800, "800"}}) {
        game.field()->AddScore(c.score - FightModel::levelScore);
        EXPECT_EQ(TextOf("scoreLabel"), std::to_string(c.score));
        EXPECT_EQ(TextOf("bestLabel"), c.best) << c.score;
    }
    mainv->GameOver();
    EXPECT_EQ(GamePlayer::Asset()->GetCoin(), 800);
    host().Frame(40); // the start window is back
    StartRoundFromTheStartWindow();
    EXPECT_EQ(TextOf("scoreLabel"), "0");
    EXPECT_EQ(TextOf("bestLabel"), "800");

    // Under the score, inside the plate, and the score's digits never run into it.
    Eng::GameObject* plate = Control("scoreLabel")->transform()->parent()->gameObject();
    const Box best = TextBox(Control("bestLabel")), score = BoxOf(Control("scoreLabel"));
    game.field()->AddScore(99999 - FightModel::levelScore);
    const Box digits = TextBox(Control("scoreLabel"));
    EXPECT_LT(best.y1, digits.y0) << "below the score";
    EXPECT_NEAR(best.cx(), score.cx(), score.x1 - score.x0) << "under it, not beside it";
    EXPECT_TRUE(best.Inside(BoxOf(plate)));
    EXPECT_TRUE(digits.Inside(score)) << "five digits fit the score's rectangle";

    // Every label on the plate lies inside its drawn body (the sprite's shadow margin aside) and
    // clear of the others.
    const Box body = BoxOf(plate);
    const Box inner{body.x0 + 6, body.y0 + 6, body.x1 - 6, body.y1 - 6};
    std::vector<std::pair<std::string, Box>> labels;
    for (const char* path : {"Caption", "scoreLabel", "Best/Caption", "Best/bestLabel", "Next/Caption"})
        labels.emplace_back(path, TextBox(plate->transform()->Find(path)->gameObject()));
    labels.emplace_back("Next/nextFruit", BoxOf(Control("nextFruit")));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(labels[i].second.Inside(inner)) << labels[i].first << " " << labels[i].second << " in " << inner;
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i].second.Overlaps(labels[j].second)) << labels[i].first << " and " << labels[j].first;
    }
}

TEST(MainWindowRestartTest, TheBestScoreIsBackAfterARestartOfTheGame) {
    const fs::path data = fs::temp_directory_path() / ("fruit-best-" + std::to_string(::getpid()));
    fs::remove_all(data);
    {
        LorqTest::GameField game({.warmPools = false, .persistentDir = data});
        game.StartRound();
        game.field()->AddScore(1234);
        Lorq::TovlinApp::UI()->Find<MainVController>()->GameOver();
        auto saved = [&] {
            std::ifstream in(data / "ilcache" / "oir_lkl2.jss");
            std::stringstream text;
            text << in.rdbuf();
            return text.str().find("\"coin\":{\"all\":1234") != std::string::npos;
        };
        ASSERT_GE(game.host().FrameUntil(saved), 0);
    }
    {
        LorqTest::GameField game({.warmPools = false, .persistentDir = data});
        game.host().Frame(30);
        auto* mainv = Lorq::TovlinApp::UI()->Find<MainVController>();
        EXPECT_EQ(mainv->GetComp<Lorq::UText>("bestLabel")->text, "1234");
    }
    fs::remove_all(data);
}

// The next fruit is drawn ahead: the picture shows what the next press takes, and changes as it is
// taken. It sits in the top bar beside the score, clear of the score and of the bomb button at
// the top of its pulse.
TEST_F(MainWindowTest, TheNextFruitIsShownSmallBesideTheScoreAndIsTheOneThatComes) {
    StartRoundFromTheStartWindow();
    auto* next = Control("nextFruit")->GetComponent<Lorq::UImage>();
    ASSERT_TRUE(next);
    for (int drop = 0; drop < 6; ++drop) {
        const int shown = FightModel::nextChess;
        ASSERT_GE(shown, 4);
        ASSERT_LE(shown, 7);
        ASSERT_TRUE(next->sprite && next->enabled());
        EXPECT_EQ(next->sprite->name, "next-fruit-" + std::to_string(shown));
        const float x = -2.0f + 0.8f * static_cast<float>(drop);
        host().PointerDown(game.ScreenAt(x).x, 640);
        host().Frame();
        FruitItem* hanging = game.field()->hangingFruit();
        ASSERT_TRUE(hanging) << drop;
        EXPECT_EQ(static_cast<int>(hanging->fruitType), shown) << "the fruit shown comes";
        EXPECT_EQ(next->sprite->name, "next-fruit-" + std::to_string(FightModel::nextChess)) << "and the one after shows";
        host().PointerUp(game.ScreenAt(x).x, 640);
        host().AdvanceGame(0.4f);
    }
    // For a look by eye (the build folder).
    ASSERT_TRUE(Eng::Renderer::screen().Screenshot((fs::path(LORQ_TEST_OUTPUT_DIR) / "main-window-next-and-best.png").string()));
    const Box picture = BoxOf(Control("nextFruit"));
    const Box score = BoxOf(Control("scoreLabel"));
    const Box plate = BoxOf(Control("scoreLabel")->transform()->parent()->gameObject());
    const Box bomb = BoxOf(Control("boomBtn"), 1.2f / Control("boomBtn")->transform()->localScale().x);
    EXPECT_FALSE(picture.Overlaps(score));
    EXPECT_GT(picture.x0, score.x1 - 1) << "beside the score";
    EXPECT_TRUE(picture.Inside(plate));
    EXPECT_FALSE(plate.Overlaps(bomb)) << "the bomb button's pulse stays clear of the plate";
    EXPECT_LE(picture.x1 - picture.x0, 80) << "small";
    for (const char* other : {"menuBtn", "rankBtn"}) EXPECT_FALSE(BoxOf(Control(other)).Overlaps(plate)) << other;
}

TEST_F(MainWindowTest, TheHandHintGoesAtTheRoundsEndAndStaysAwayWhenTheNextStarts) {
    StartRoundFromTheStartWindow();
    Eng::GameObject* hand = Control("uiHand");
    for (int i = 0; i < 16; ++i)
        game.Spawn(4 + i % 4, {-3.0f + 1.5f * static_cast<float>(i % 5), -3.0f + 1.6f * static_cast<float>(i / 5), 0}, false);
    host().Frame(2);
    ASSERT_TRUE(hand->activeSelf());
    mainv->GameOver(); // the start screen comes back
    host().Frame(40);
    EXPECT_FALSE(hand->activeSelf()) << "not over the start screen";

    GameApp::SendMainCommand(GameApp::kCmdBombHint); // a hint still up when the round starts
    ASSERT_TRUE(hand->activeSelf());
    StartRoundFromTheStartWindow();
    EXPECT_FALSE(hand->activeSelf()) << "a new round starts without it";
}

// "+N" rises from the merge's midpoint as drawn on the screen, fades, and goes; a burst of merges
// shows at most kMaxPoints at once.
TEST_F(MainWindowTest, AMergeShowsItsPointsRisingFromWhereItHappened) {
    game.StartRound();
    FruitItem* a = game.Spawn(3, {-0.5f, -3, 0}, false);
    FruitItem* b = game.Spawn(3, {0.5f, -3, 0}, false);
    b->body()->SetVelocity({-3, 0});
    Eng::Vector3 mid;
    ASSERT_TRUE(game.StepUntil([&] {
        mid = (a->transform()->position() + b->transform()->position()) * 0.5f;
        return FightModel::levelScore > 0;
    }));
    ASSERT_EQ(mainv->risingPoints(), 1);
    Eng::GameObject* label = nullptr;
    for (Eng::Transform* t : {Control("mergePoints")->transform()->parent()})
        for (int i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->activeSelf()) label = t->GetChild(i)->gameObject();
    ASSERT_TRUE(label);
    auto* text = label->GetComponent<Lorq::UText>();
    EXPECT_EQ(text->text, "+" + std::to_string(FightModel::levelScore));
    const Eng::Vector3 at = Eng::Camera::main()->WorldToScreenPoint(mid);
    EXPECT_NEAR(BoxOf(label).cx(), at.x, 2);
    EXPECT_NEAR(BoxOf(label).cy(), at.y, 8);
    const float startY = BoxOf(label).cy();
    host().AdvanceGame(MainVController::kPointsSeconds * 0.75f);
    EXPECT_GT(BoxOf(label).cy(), startY + MainVController::kPointsRise * 0.6f) << "it rises";
    EXPECT_LT(text->color.a, 0.8f) << "and fades";
    host().AdvanceGame(MainVController::kPointsSeconds * 0.5f);
    EXPECT_EQ(mainv->risingPoints(), 0) << "and goes";

    for (int i = 0; i < MainVController::kMaxPoints + 3; ++i) mainv->ShowMergePoints({0, 0, 0}, i);
    EXPECT_EQ(mainv->risingPoints(), MainVController::kMaxPoints);
}

} // namespace
