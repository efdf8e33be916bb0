#include <gtest/gtest.h>

#include "framework/ui/UIManager.h"

#include <set>

#include "engine/anim/SpriteAnimation.h"
#include "engine/assets/BundleWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/GameConst.h"
#include "framework/resources/GamePath.h"
#include "framework/resources/LoadHelper.h"
#include "framework/resources/ThingManager.h"
#include "framework/resources/TransformHub.h"
#include "framework/sound/SoundManager.h"
#include "framework/util/RandomTool.h"
#include "game/FightManager.h"
#include "game/FightModel.h"
#include "game/FruitItem.h"
#include "game/GConst.h"
#include "game/GameApp.h"
#include "game/GamePlayer.h"
#include "support/GameField.h"

#include <nlohmann/json.hpp>

namespace {

using namespace ZK::Fruit::Vimble;
using Eng::Vector3;

constexpr float kFloorTop = -4.6f;
const int kScores[12] = {0, 1, 3, 6, 10, 15, 21, 28, 36, 45, 55, 66};

class FightFieldTest : public ::testing::Test {
protected:
    FightFieldTest() { game.StartRound(); }

    static int CountOfKind(int pKind) {
        int n = 0;
        for (FruitItem* f : FightModel::allItems) n += static_cast<int>(f->fruitType) == pKind;
        return n;
    }
    static FruitItem* FirstOfKind(int pKind) {
        for (FruitItem* f : FightModel::allItems)
            if (static_cast<int>(f->fruitType) == pKind) return f;
        return nullptr;
    }

    LorqTest::GameField game;
};

TEST_F(FightFieldTest, TwoFruitsOfAKindMergeIntoTheNextAtTheirMidpointForTwiceTheirScore) {
    FruitItem* a = game.Spawn(3, {-0.5f, 0, 0});
    FruitItem* b = game.Spawn(3, {0.5f, 0.3f, 0});
    ASSERT_TRUE(a && b);
    b->body()->SetVelocity({-3, 0});
    ASSERT_TRUE(game.StepUntil([] { return FightModel::levelScore > 0; }));
    EXPECT_EQ(FightModel::levelScore, 2 * kScores[3]);
    FruitItem* merged = FirstOfKind(4);
    ASSERT_TRUE(merged);
    EXPECT_EQ(FightModel::allItems.Count(), 1);
    EXPECT_TRUE(FightModel::combineWaitQueue.Empty());
    const Vector3 mid = (a->transform()->position() + b->transform()->position()) * 0.5f;
    EXPECT_NEAR(merged->transform()->position().x, mid.x, 1e-3);
    EXPECT_NEAR(merged->transform()->position().y, mid.y, 1e-3);
    EXPECT_FLOAT_EQ(merged->body()->gravityScale(), FruitItem::kDropGravity);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

// The merge result pops: up to 1.12 in 0.22 s, back to the templates' 0.8 by 0.32 s.
TEST_F(FightFieldTest, AMergeResultPopsUpAndSettlesAtItsOwnScale) {
    game.Spawn(2, {-0.5f, -3, 0}, false);
    game.Spawn(2, {0.5f, -3, 0}, false)->body()->SetVelocity({-3, 0});
    ASSERT_TRUE(game.StepUntil([] { return FightModel::levelScore > 0; }));
    FruitItem* merged = FirstOfKind(3);
    ASSERT_TRUE(merged);
    auto* sparkle = merged->boom->gameObject()->GetComponent<Eng::SpriteRenderer>();
    float peak = 0, peakAt = 0;
    std::set<std::string> shown;
    const float start = Eng::Time::time();
    while (Eng::Time::time() - start < 0.5f) {
        game.host().Frame();
        const float scale = merged->transform()->localScale().x;
        if (scale > peak) peak = scale, peakAt = Eng::Time::time() - start;
        if (sparkle->isActiveAndEnabled() && sparkle->sprite) shown.insert(sparkle->sprite->name);
    }
    EXPECT_NEAR(peak, FruitItem::kPopScale, 0.01f);
    EXPECT_NEAR(peakAt, FruitItem::kPopSeconds, 0.04f);
    EXPECT_FLOAT_EQ(merged->transform()->localScale().x, FruitItem::kRestScale);
    EXPECT_TRUE(shown.count("pop-0") && shown.count("pop-5")) << "a sparkle at the midpoint";
    EXPECT_FALSE(sparkle->isActiveAndEnabled()) << "and gone again";
    EXPECT_TRUE(merged->gameObject()->activeSelf()) << "the sparkle takes no fruit with it";
}

TEST_F(FightFieldTest, TwoOfTheLargestKindVanish) {
    game.Spawn(11, {-1.5f, 0, 0});
    game.Spawn(11, {1.5f, 0, 0})->body()->SetVelocity({-4, 0});
    ASSERT_TRUE(game.StepUntil([] { return FightModel::levelScore > 0; }));
    EXPECT_EQ(FightModel::levelScore, 2 * kScores[11]);
    EXPECT_EQ(FightModel::allItems.Count(), 0);
}

// A merge sounds by the kind it makes, a landing by the kind that lands, the largest pair by a
// sound of its own; each a few percent off the clip's pitch.
TEST_F(FightFieldTest, MergesAndLandingsSoundByTheirKind) {
    auto played = [](const std::string& pName) {
        for (Lorq::SoundPlayer* p : Lorq::TovlinApp::Sound()->runPlayers())
            if (p->Name() == pName) return p->Pitch() >= 0.969f && p->Pitch() <= 1.031f;
        return false;
    };
    game.Spawn(3, {-0.5f, kFloorTop + 1, 0});
    game.Spawn(3, {0.5f, kFloorTop + 1.3f, 0})->body()->SetVelocity({-3, 0});
    ASSERT_TRUE(game.StepUntil([&] { return played("merge2-4"); }));
    EXPECT_TRUE(game.StepUntil([&] { return played("hit-4") || played("hit-3"); }));
    game.Spawn(11, {-1.5f, 0, 0});
    game.Spawn(11, {1.5f, 0, 0})->body()->SetVelocity({-4, 0});
    EXPECT_TRUE(game.StepUntil([&] { return played("merge2-top"); }));
}

TEST_F(FightFieldTest, AFruitAlreadyMergingIsNotPairedAgain) {
    // The middle fruit touches both neighbours in the same step.
    FruitItem* left = game.Spawn(2, {-0.7f, 0, 0}, false);
    FruitItem* middle = game.Spawn(2, {0, 0, 0}, false);
    FruitItem* right = game.Spawn(2, {0.7f, 0, 0}, false);
    left->body()->SetVelocity({2, 0});
    right->body()->SetVelocity({-2, 0});
    (void)middle;
    ASSERT_TRUE(game.StepUntil([] { return FightModel::levelScore > 0; }));
    EXPECT_EQ(FightModel::levelScore, 2 * kScores[2]);
    EXPECT_EQ(CountOfKind(3), 1);
    EXPECT_EQ(CountOfKind(2), 1);
    EXPECT_FALSE(FirstOfKind(2)->mIsCombine);
}

// Pool answers may come back out of order (a kind in the pool answers at once, a template still
// loading frames later): each merge result lands at its own pair, and a pair that left before its
// result came (swept, exploded) gets none, is not scored, and frees its partner to merge again.
TEST_F(FightFieldTest, EachMergeResultGoesToItsOwnPairWhateverOrderTheAnswersComeIn) {
    FightManager* field = game.field();
    // Pairs far apart, one row each, so that only the calls below merge them.
    FruitItem* a = game.Spawn(7, {-2.4f, -3, 0}, false);
    FruitItem* b = game.Spawn(7, {2.4f, -3, 0}, false);
    FruitItem* c = game.Spawn(4, {-2.4f, 0, 0}, false);
    FruitItem* d = game.Spawn(4, {2.4f, 0, 0}, false);
    FruitItem* e = game.Spawn(9, {-2.2f, 3, 0}, false);
    FruitItem* f = game.Spawn(9, {2.2f, 3, 0}, false);
    ASSERT_TRUE(a && b && c && d && e && f);
    auto queue = [](FruitItem* pLeft, FruitItem* pRight) {
        pLeft->Combine();
        pRight->Combine();
        FightModel::AddWaitCombine(pLeft, pRight);
        return FightManager::CombinePair{pLeft, pRight, pLeft->birth(), pRight->birth()};
    };
    auto result = [](int pKind) {
        std::shared_ptr<Eng::GameObject> go;
        Lorq::TovlinApp::Thing()->GetThingGoInPool(FightManager::kFruitGroup, std::to_string(pKind), [&](const auto& pGo) { go = pGo; });
        return go;
    };
    const auto ab = queue(a, b);
    const auto ef = queue(e, f);
    const auto cd = queue(c, d);
    field->DispiseFruit(e); // swept while its result is on the way

    field->OnCombineLoaded(result(5), cd); // answered first, though asked last
    field->OnCombineLoaded(result(10), ef);
    field->OnCombineLoaded(result(8), ab);
    ASSERT_EQ(CountOfKind(5), 1);
    ASSERT_EQ(CountOfKind(8), 1);
    EXPECT_NEAR(FirstOfKind(5)->transform()->position().y, 0, 1e-3);
    EXPECT_NEAR(FirstOfKind(8)->transform()->position().y, -3, 1e-3);
    EXPECT_EQ(CountOfKind(10), 0) << "the swept pair gets no result";
    EXPECT_FALSE(f->mIsCombine) << "the partner left behind can merge again";
    EXPECT_EQ(FightModel::levelScore, 2 * kScores[7] + 2 * kScores[4]);
    EXPECT_TRUE(FightModel::combineWaitQueue.Empty());
}

// Two presses before the first fruit arrived ask for two: the second one is put away instead of
// hanging forever where the first one was let go.
TEST_F(FightFieldTest, AFruitArrivingWhileAnotherHangsIsPutAway) {
    FightManager* field = game.field();
    std::vector<std::shared_ptr<Eng::GameObject>> answers;
    for (int i = 0; i < 2; ++i)
        Lorq::TovlinApp::Thing()->GetThingGoInPool(FightManager::kFruitGroup, "4", [&](const auto& pGo) { answers.push_back(pGo); });
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& go : answers) field->OnThingLoaded(go);
    EXPECT_EQ(field->hangingFruit(), answers[0]->GetComponent<FruitItem>());
    EXPECT_FALSE(answers[1]->activeSelf());
    EXPECT_EQ(FightModel::allItems.Count(), 1);
}

TEST_F(FightFieldTest, ReturnedFruitsComeBackFromThePoolInTheirTemplateState) {
    FruitItem* a = game.Spawn(3, {-0.5f, 0, 0});
    FruitItem* b = game.Spawn(3, {0.5f, 0, 0});
    b->body()->SetVelocity({-3, 0});
    ASSERT_TRUE(game.StepUntil([] { return FightModel::levelScore > 0; }));
    const std::set<FruitItem*> returned{a, b};
    const int pooled = Lorq::TransformHub::poolTransform()->childCount();

    FruitItem* again = game.Spawn(3, {2, 2, 0}, false);
    EXPECT_TRUE(returned.count(again)) << "a merged fruit is handed out again";
    EXPECT_EQ(Lorq::TransformHub::poolTransform()->childCount(), pooled - 1);
    EXPECT_FALSE(again->mIsCombine);
    EXPECT_FALSE(again->mIsCollision);
    EXPECT_FLOAT_EQ(again->body()->gravityScale(), 0);
    EXPECT_EQ(again->body()->velocity(), Eng::Vector2(0, 0));
    EXPECT_FLOAT_EQ(again->transform()->localScale().x, FruitItem::kRestScale);
    EXPECT_FALSE(again->boom->gameObject()->activeSelf());
    game.host().PhysicsSteps(20);
    EXPECT_NEAR(again->transform()->position().y, 2, 1e-3) << "a reused fruit hangs until it is released";
}

TEST_F(FightFieldTest, TheTopLineEndsTheRoundOnlyForAFruitThatHasTouchedSomething) {
    FruitItem* fresh = game.Spawn(1, {-2, game.field()->topRestY(), 0}, false);
    game.host().PhysicsSteps(10);
    EXPECT_EQ(GameApp::state, GameState::Ready);

    FruitItem* landed = game.Spawn(5, {2, kFloorTop + 1, 0});
    ASSERT_TRUE(game.StepUntil([landed] { return landed->mIsCollision; }));
    EXPECT_EQ(GameApp::state, GameState::Ready);
    landed->SetPos({2, game.field()->topRestY(), 0});
    game.host().PhysicsSteps(1);
    EXPECT_EQ(GameApp::state, GameState::GameOver);
    EXPECT_FALSE(fresh->mIsCollision);
}

// The next fruit hangs where the last one was let go, while that one still falls through the
// top line: the hanging fruit must neither touch it (a touch inside the line ends the round),
// nor merge with it, nor push it.
TEST_F(FightFieldTest, AHangingFruitTouchesNothingUntilItIsLetGo) {
    const float x = -0.8f;
    game.host().PointerDown(game.ScreenAt(x).x, 640);
    game.host().Frame();
    FruitItem* hanging = game.field()->hangingFruit();
    ASSERT_TRUE(hanging);
    const Vector3 hangAt = hanging->transform()->position();
    FruitItem* below = game.Spawn(static_cast<int>(hanging->fruitType), hangAt - Vector3(0, 0.9f, 0));
    game.StepUntil([below] { return below->transform()->position().y < 1; });
    EXPECT_EQ(GameApp::state, GameState::StandBy);
    EXPECT_EQ(FightModel::levelScore, 0) << "no merge with the hanging fruit";
    EXPECT_EQ(FightModel::allItems.Count(), 2);
    EXPECT_FALSE(below->mIsCollision);
    EXPECT_FALSE(hanging->mIsCollision);
    EXPECT_NEAR(hanging->transform()->position().y, hangAt.y, 1e-3);
    EXPECT_NEAR(below->transform()->position().x, x, 1e-3) << "it fell straight";

    // Let go, it falls, lands on the other one and merges with it.
    game.host().PointerUp(game.ScreenAt(x).x, 640);
    ASSERT_TRUE(game.StepUntil([] { return FightModel::levelScore > 0; }));
    EXPECT_EQ(FightModel::levelScore, 2 * kScores[static_cast<int>(below->fruitType)]);
}

// The round can end in the very step before a release is handled: letting go then drops the
// fruit but does not bring the round back.
TEST_F(FightFieldTest, LettingGoAfterTheRoundEndedKeepsItEnded) {
    game.host().PointerDown(game.ScreenAt(1).x, 640);
    game.host().Frame();
    FruitItem* hanging = game.field()->hangingFruit();
    ASSERT_TRUE(hanging);
    game.field()->GameOver();
    game.host().PointerUp(game.ScreenAt(1).x, 640);
    game.host().Frame();
    EXPECT_EQ(GameApp::state, GameState::GameOver);
    EXPECT_FLOAT_EQ(hanging->body()->gravityScale(), FruitItem::kDropGravity) << "the fruit falls";
    game.host().AdvanceGame(1);
    EXPECT_EQ(GameApp::state, GameState::GameOver) << "no drop follow-up turns it back to Ready";
    game.host().AdvanceGame(1.1f);
    EXPECT_EQ(GameApp::state, GameState::CaculteScore);
    game.host().AdvanceGame(2.2f);
    EXPECT_EQ(FightModel::allItems.Count(), 0) << "the sweep took the fruit that fell";
}

// A fruit let go the moment the last one has cleared the hanging spot still overlaps it: two
// fruits touching in the air, inside the top line, are not the heap reaching it.
TEST_F(FightFieldTest, TwoFruitsTouchingInTheAirDoNotEndTheRound) {
    game.host().PointerDown(game.ScreenAt(0).x, 640);
    game.host().Frame();
    FruitItem* next = game.field()->hangingFruit();
    ASSERT_TRUE(next);
    // The last drop (of another kind), 0.3 s into its fall: 1.1 below the hanging spot, falling
    // at 7.4 per second.
    const int kind = next->fruitType == FruitType::A7 ? 6 : 7;
    FruitItem* last = game.Spawn(kind, next->transform()->position() - Vector3(0.2f, 1.1f, 0));
    last->body()->SetVelocity({0, -7.4f});
    game.host().PointerUp(game.ScreenAt(0).x, 640);
    game.host().Frame();
    ASSERT_TRUE(game.StepUntil([last] { return last->mIsCollision; }));
    EXPECT_NE(GameApp::state, GameState::GameOver);
    ASSERT_TRUE(game.StepUntil([next] { return next->mIsCollision; }));
    game.host().AdvanceGame(1);
    EXPECT_NE(GameApp::state, GameState::GameOver);
    EXPECT_TRUE(next->mIsCollision) << "resting on the heap, it has touched it";
}

// Quick drops near one column, as fast as the game takes them: the round ends only when fruits
// resting on one another from the floor up reach the top line (at the end, or once the last
// landing has settled, within half a second). A few fixed random sources, so a failure replays.
TEST_F(FightFieldTest, TheRoundEndsOnlyWhenTheHeapReachesTheLine) {
    auto over = [] { return GameApp::state == GameState::GameOver; };
    // Fruits touching one another (or the floor) form the heap: does it reach the line's lower
    // edge, less what a falling fruit moves in one physics step?
    auto heapReachesTheLine = [this] {
        struct Disc {
            Vector3 at;
            float r;
        };
        std::vector<Disc> discs;
        for (FruitItem* f : FightModel::allItems)
            if (f != game.field()->hangingFruit()) discs.push_back({f->transform()->position(), f->worldRadius()});
        std::vector<bool> heap(discs.size(), false);
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 0; i < discs.size(); ++i) {
                if (heap[i]) continue;
                bool onHeap = discs[i].at.y - discs[i].r < kFloorTop + 0.05f;
                for (std::size_t j = 0; j < discs.size() && !onHeap; ++j)
                    onHeap = heap[j] && (discs[i].at - discs[j].at).magnitude() < discs[i].r + discs[j].r + 0.05f;
                if (onHeap) grew = heap[i] = true;
            }
        }
        const float reach = game.field()->topRestY() - 0.1f - 0.15f;
        for (std::size_t i = 0; i < discs.size(); ++i)
            if (heap[i] && discs[i].at.y + discs[i].r > reach) return true;
        return false;
    };
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        // Seeded first: the round's start draws its first fruit.
        Lorq::RandomTool::Seed(seed);
        game.StartRound();
        int drops = 0;
        for (; drops < 200 && !over(); ++drops) {
            const float x = static_cast<float>(drops % 3 - 1) * 0.4f;
            game.host().PointerDown(game.ScreenAt(x).x, 640);
            game.host().Frame();
            game.host().PointerUp(game.ScreenAt(x).x, 640);
            for (int f = 0; f < 40 && !over() && GameApp::state != GameState::Ready; ++f) game.host().Frame();
        }
        ASSERT_TRUE(over()) << "seed " << seed << ", state " << static_cast<int>(GameApp::state);
        bool reached = heapReachesTheLine();
        for (int f = 0; f < 30 && !reached; ++f) {
            game.host().Frame();
            reached = heapReachesTheLine();
        }
        EXPECT_TRUE(reached) << "seed " << seed << ": " << drops << " drops, " << FightModel::allItems.Count() << " fruits on the field";
        game.host().AdvanceGame(8);
    }
}

// The guide runs from the hanging fruit's lowest point to where that point comes to rest: let
// go, the fruit first touches something there.
TEST_F(FightFieldTest, TheDropGuideEndsWhereTheFruitLands) {
    for (float x : {0.6f, -2.6f}) { // onto the fruit, off-centre; past it, onto the floor
        game.StartRound();
        if (x > 0) {
            game.Spawn(8, {0, kFloorTop + 1.2f, 0}); // larger than any fruit that hangs: no merge
            game.host().AdvanceGame(1.5f);
        }
        game.host().PointerDown(game.ScreenAt(x).x, 640);
        game.host().Frame(2);
        FruitItem* hanging = game.field()->hangingFruit();
        Eng::SpriteRenderer* guide = game.field()->guide();
        ASSERT_TRUE(hanging && guide && guide->sprite) << "x " << x;
        const Vector3 top = guide->transform()->position();
        const float r = hanging->worldRadius();
        EXPECT_NEAR(top.x, hanging->transform()->position().x, 1e-3);
        EXPECT_NEAR(top.y, hanging->transform()->position().y - r, 1e-3) << "from the fruit's lowest point";
        const float guideEnd = top.y - guide->sprite->size().y;

        game.host().PointerUp(game.ScreenAt(x).x, 640);
        game.host().Frame();
        EXPECT_FALSE(guide->sprite) << "no guide once the fruit falls";
        ASSERT_TRUE(game.StepUntil([hanging] { return hanging->mIsCollision; })) << "x " << x;
        // Within a step of the guide's dots and one physics step of the fall.
        EXPECT_NEAR(hanging->transform()->position().y - r, guideEnd, 0.5f) << "x " << x;
        if (x < 0) {
            EXPECT_NEAR(guideEnd, kFloorTop, 0.2f);
        }
    }
}

// The top line shows only while a fruit that has touched something comes within its radius of
// the line, and all through the end of the round.
TEST_F(FightFieldTest, TheTopLineShowsOnlyWhenTheHeapComesNearIt) {
    Eng::SpriteRenderer* line = game.field()->topLook();
    ASSERT_TRUE(line);
    FruitItem* fruit = game.Spawn(5, {0, 0, 0}, false);
    const float r = fruit->worldRadius(), lineY = game.field()->topRestY();
    struct Case {
        const char* what;
        float top; // the fruit's highest point below the line
        bool touched;
        float alpha;
    };
    for (const Case& c :
         {Case{"touched, near", lineY - 0.5f * r, true, 1}, Case{"touched, far", lineY - 1.5f * r, true, 0},
          Case{"never touched, near", lineY - 0.5f * r, false, 0}, Case{"touched, near again", lineY - 0.9f * r, true, 1}}) {
        fruit->SetPos({0, c.top - r, 0});
        fruit->mIsCollision = c.touched;
        const float before = line->color.a;
        game.host().Frame();
        if (before != c.alpha) {
            EXPECT_GT(std::fabs(line->color.a - c.alpha), 0.01f) << c.what << ": it fades, it does not jump";
        }
        game.host().AdvanceGame(FightManager::kLineFadeSeconds + 0.05f);
        EXPECT_FLOAT_EQ(line->color.a, c.alpha) << c.what;
    }
    fruit->SetPos({0, lineY - 3 * r, 0});
    game.field()->GameOver();
    game.host().Frame();
    EXPECT_FLOAT_EQ(line->color.a, 1) << "the line that ended the round is shown";
}

// The bomb's explosion is seen: its frames play on the fruit, then the fruit leaves.
TEST_F(FightFieldTest, TheExplosionPlaysItsFramesThenTheFruitLeaves) {
    FruitItem* fruit = game.Spawn(4, {0, 0, 0}, false);
    auto* burst = fruit->boom->gameObject()->GetComponent<Eng::SpriteRenderer>();
    ASSERT_TRUE(burst);
    EXPECT_FALSE(burst->sprite);
    fruit->ShowBoom();
    std::set<std::string> shown;
    for (int frame = 0; frame < 30 && fruit->gameObject()->activeSelf(); ++frame) {
        if (burst->isActiveAndEnabled() && burst->sprite) shown.insert(burst->sprite->name);
        game.host().Frame();
    }
    EXPECT_GE(shown.size(), 5u) << "most of the six frames are seen";
    EXPECT_TRUE(shown.count("boom-0"));
    EXPECT_TRUE(shown.count("boom-5"));
    EXPECT_FALSE(fruit->gameObject()->activeSelf()) << "back in the pool";
    EXPECT_EQ(FightModel::allItems.Count(), 0);
    EXPECT_FALSE(burst->sprite) << "a reused fruit shows no old burst";
}

// An image is one texture however many fruits show it: two fruits of a kind, and the burst
// frames that every kind's template names (a copy per template once held most of a round's memory).
TEST_F(FightFieldTest, FruitsShowTheOneTextureOfEachImage) {
    FruitItem* a = game.Spawn(4, {-1.5f, 0, 0}, false);
    FruitItem* b = game.Spawn(4, {0, 0, 0}, false);
    FruitItem* c = game.Spawn(5, {1.5f, 0, 0}, false);
    ASSERT_TRUE(a && b && c);
    auto look = [](FruitItem* f) { return f->gameObject()->GetComponent<Eng::SpriteRenderer>()->sprite; };
    ASSERT_TRUE(look(a) && look(b) && look(c));
    EXPECT_EQ(look(a)->texture(), look(b)->texture());
    EXPECT_NE(look(a)->texture(), look(c)->texture());
    for (FruitItem* f : {a, c}) f->ShowBoom();
    game.host().Frame();
    auto burst = [](FruitItem* f) { return f->boom->gameObject()->GetComponent<Eng::SpriteRenderer>()->sprite; };
    ASSERT_TRUE(burst(a) && burst(c));
    EXPECT_EQ(burst(a)->name, burst(c)->name);
    EXPECT_EQ(burst(a)->texture(), burst(c)->texture());
}

TEST_F(FightFieldTest, TheSweepScoresAndRemovesWhatItCrossesThenTheLineGoesBack) {
    for (auto [kind, x] : {std::pair{1, -2.5f}, std::pair{4, 0.0f}, std::pair{9, 2.0f}}) game.Spawn(kind, {x, kFloorTop + 1.5f, 0});
    ASSERT_TRUE(game.StepUntil([] {
        for (FruitItem* f : FightModel::allItems)
            if (!f->mIsCollision) return false;
        return true;
    }));
    game.host().AdvanceGame(1);
    game.field()->GameOver();
    game.host().AdvanceGame(2.05f);
    EXPECT_EQ(GameApp::state, GameState::CaculteScore);
    game.host().AdvanceGame(2.2f);
    EXPECT_EQ(FightModel::levelScore, kScores[1] + kScores[4] + kScores[9]);
    EXPECT_EQ(FightModel::allItems.Count(), 0);
    EXPECT_FLOAT_EQ(game.field()->top->position().y, game.field()->topRestY());
}

// A map shipped by a hot update (in the patch folder) that moves the top line: the line rests
// there again after every sweep, not where the built-in scene had it.
TEST(FightFieldUpdateTest, ATopLineMovedByAnUpdateComesBackWhereTheUpdatePutIt) {
    static constexpr float kShippedY = 4.2f;
    namespace fs = std::filesystem;
    LorqTest::GameField game({.warmPools = false, .beforeLaunch = [](const fs::path& pPersistent) {
                                  const std::string name = Lorq::LoadHelper::GetAbFullName(Lorq::AssetSubType::Map, "main");
                                  const std::string built = Lorq::GamePath::GetInterPath(name);
                                  const auto table = Eng::BundleFormat::ReadTable(built, Lorq::GameConst::kBundleOffset);
                                  Eng::BundleWriter patch(Lorq::GameConst::kBundleOffset);
                                  for (const auto& e : table.entries) {
                                      std::string bytes = Eng::BundleFormat::ReadRange(built, table.dataStart + e.offset, e.size);
                                      if (e.kind == Eng::AssetKind::Scene) {
                                          auto scene = nlohmann::json::parse(bytes);
                                          for (auto& field : scene["roots"][1]["children"][0]["children"])
                                              if (field["name"] == "Top") field["position"][1] = kShippedY;
                                          bytes = scene.dump();
                                      }
                                      patch.Add(e.name, e.kind, bytes);
                                  }
                                  fs::create_directories(pPersistent / "res");
                                  patch.WriteFile((pPersistent / "res" / name).string());
                              }});
    ASSERT_TRUE(game.field());
    ASSERT_FLOAT_EQ(game.field()->top->position().y, kShippedY) << "the patched map was loaded";
    EXPECT_FLOAT_EQ(game.field()->topRestY(), kShippedY);
    for (int round = 0; round < 2; ++round) {
        game.StartRound();
        game.field()->GameOver();
        game.host().AdvanceGame(4.5f); // game over, the sweep
        EXPECT_FLOAT_EQ(game.field()->top->position().y, kShippedY) << "round " << round;
    }
}

TEST_F(FightFieldTest, TheBombWalkExplodesIndicesZeroToSevenOfTenOnePerTenthOfASecond) {
    std::vector<FruitItem*> fruits;
    for (int i = 0; i < 10; ++i) {
        FruitItem* f = game.Spawn(1, {-3.0f + 0.66f * static_cast<float>(i), 0, 0}, false);
        f->boom->AddClip({"boom", 300, 30}); // ten seconds: nobody leaves the list during the walk
        fruits.push_back(f);
    }
    game.field()->BoomSkill();
    std::vector<float> explodedAt(10, -1);
    const float start = Eng::Time::time();
    for (int frame = 0; frame < 90; ++frame) {
        for (int i = 0; i < 10; ++i)
            if (explodedAt[i] < 0 && fruits[i]->mIsBoom) explodedAt[i] = Eng::Time::time() - start;
        game.host().Frame();
    }
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(explodedAt[i], 0.1f * static_cast<float>(i), 0.02f) << "fruit " << i;
    EXPECT_LT(explodedAt[8], 0);
    EXPECT_LT(explodedAt[9], 0);
    EXPECT_EQ(FightModel::levelScore, 8 * 2 * kScores[1]);
    EXPECT_FALSE(game.field()->mIsBoomSkill);
    EXPECT_EQ(FightModel::adTimesCount, FightModel::kBombsPerRound - 1);
}

// The whole circle stays within the limits, so no fruit that hangs reaches into a wall (inner
// faces at ±3.45), whatever its size.
TEST_F(FightFieldTest, TheHangingFruitFollowsThePointerWithinTheLimits) {
    constexpr float kWallInside = 3.65f - 0.2f;
    game.host().PointerDown(game.ScreenAt(3.0f).x, 640);
    game.host().Frame(2);
    ASSERT_EQ(GameApp::state, GameState::StandBy);
    FruitItem* hanging = game.field()->hangingFruit();
    ASSERT_TRUE(hanging);
    const float r = hanging->worldRadius();
    ASSERT_GT(r, 0.5f);
    struct Case {
        float pointer, expected;
    };
    for (const Case c : {Case{10, FightManager::kLimit - r}, Case{-10, -FightManager::kLimit + r}, Case{1.25f, 1.25f}}) {
        Eng::Input::InjectPointerMove(game.ScreenAt(c.pointer));
        game.host().Frame();
        const float x = hanging->transform()->position().x;
        EXPECT_NEAR(x, c.expected, 1e-3) << c.pointer;
        EXPECT_LE(std::fabs(x) + r, kWallInside) << "clear of the wall at " << c.pointer;
        EXPECT_NEAR(hanging->transform()->position().y, game.field()->mStartPos.y, 1e-3) << "it does not fall";
    }
    // The largest fruit that may hang, pushed to either side, keeps its edge inside as well.
    for (int kind : {4, 7})
        for (float side : {-1.0f, 1.0f}) {
            FruitItem* probe = game.Spawn(kind, {0, 0, 0}, false);
            const float x = game.field()->ClampHangingX(*probe, side * 10);
            EXPECT_NEAR(std::fabs(x) + probe->worldRadius(), FightManager::kLimit, 1e-3) << kind;
            game.field()->DispiseFruit(probe);
        }
    // A second press while a fruit hangs asks for no other.
    game.host().PointerUp(game.ScreenAt(1.25f).x, 640);
    game.host().Frame();
    EXPECT_EQ(GameApp::state, GameState::InProgress);
    game.host().PointerDown(game.ScreenAt(0).x, 640);
    game.host().Frame();
    EXPECT_EQ(FightModel::allItems.Count(), 1);
    game.host().AdvanceGame(0.35f);
    EXPECT_EQ(GameApp::state, GameState::Ready);
}

TEST_F(FightFieldTest, PressingDuringTheBombDoesNothing) {
    game.Spawn(1, {0, 0, 0}, false)->boom->AddClip({"boom", 300, 30});
    game.field()->BoomSkill();
    game.host().PointerDown(game.ScreenAt(0).x, 640);
    game.host().Frame(2);
    EXPECT_EQ(GameApp::state, GameState::Ready);
    EXPECT_EQ(FightModel::allItems.Count(), 1);
}

TEST_F(FightFieldTest, TheSixteenthFruitShowsTheBombHintOncePerRound) {
    for (int i = 0; i < 15; ++i) game.Spawn(1, {-3.0f + 0.4f * static_cast<float>(i), 2, 0}, false);
    EXPECT_FALSE(FightModel::mIsShowhand);
    game.Spawn(1, {0, 3, 0}, false);
    EXPECT_TRUE(FightModel::mIsShowhand);
    game.StartRound();
    EXPECT_FALSE(FightModel::mIsShowhand);
}

// The interstitial's score steps are counted only from the second round on, one step per drop.
TEST_F(FightFieldTest, NoInterstitialInTheFirstRoundWhateverTheScore) {
    GamePlayer::Game()->SaveId(GConst::kPlayCountId); // the start window counts the round
    FightModel::levelScore = 5000;
    game.field()->FruitFallComplete();
    EXPECT_EQ(FightModel::fullIdIndex, 1);
    GamePlayer::Game()->SaveId(GConst::kPlayCountId);
    game.field()->FruitFallComplete();
    EXPECT_EQ(FightModel::fullIdIndex, 2);
    game.field()->FruitFallComplete();
    EXPECT_EQ(FightModel::fullIdIndex, 3);
}

// What a broken template or request does: an error line, and the round goes on.
TEST_F(FightFieldTest, BadFruitsAreLeftOutWithAnErrorLine) {
    auto notAFruit = Eng::GameObject::Create("7");
    game.host().ClearLog();
    game.field()->OnThingLoaded(notAFruit);
    game.field()->OnThingLoaded(nullptr);
    EXPECT_EQ(game.host().errors.size(), 2u);
    EXPECT_TRUE(game.host().LogContains("fruit template \"7\" has no FruitItem"));
    EXPECT_EQ(GameApp::state, GameState::Ready);

    FruitItem* a = game.Spawn(5, {-2, 0, 0}, false);
    FruitItem* b = game.Spawn(5, {2, 0, 0}, false);
    FightModel::AddWaitCombine(a, b);
    game.host().ClearLog();
    game.field()->GenCombineFruit(12);
    EXPECT_TRUE(game.host().LogContains("there is no fruit 12"));
    EXPECT_TRUE(FightModel::combineWaitQueue.Empty());
    EXPECT_EQ(FightModel::allItems.Count(), 0);
    game.host().Frame();
    EXPECT_EQ(GameApp::state, GameState::Ready);
}

TEST_F(FightFieldTest, ManyRoundsOnThePhysicsNeitherCrashNorGrow) {
    int poolAfterFirst = 0;
    for (int round = 0; round < 4; ++round) {
        game.StartRound();
        // The round is over once the top line is crossed: the sweep (CaculteScore) or game over.
        auto over = [] { return GameApp::state == GameState::GameOver || GameApp::state == GameState::CaculteScore; };
        for (int drop = 0; drop < 400 && !over(); ++drop) {
            const float x = -3.0f + static_cast<float>((drop * 37) % 61) / 10.0f;
            game.host().PointerDown(game.ScreenAt(x).x, 640);
            game.host().Frame(2);
            game.host().PointerUp(game.ScreenAt(x).x, 640);
            game.host().AdvanceGame(0.4f);
        }
        ASSERT_TRUE(over()) << "round " << round << " top "
                            << (Lorq::TovlinApp::UI()->GetTopUI() ? Lorq::TovlinApp::UI()->GetTopUI()->uiName() : "none");
        game.host().AdvanceGame(8.0f); // the sweep, then the game-over banner before the start window
        EXPECT_EQ(FightModel::allItems.Count(), 0);
        const int pooled = Lorq::TransformHub::poolTransform()->childCount();
        if (round == 0) poolAfterFirst = pooled;
        else EXPECT_LE(pooled, poolAfterFirst + 30) << "round " << round;
    }
    EXPECT_TRUE(game.host().errors.empty()) << game.host().errors.front();
}

} // namespace
