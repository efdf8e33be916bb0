/*
 * Steps game time by hand and checks where rising labels, curve-driven movers and path tweens are
 * on the way, not just where they end. Time passes only in Frame and AdvanceGame, so a check
 * placed right after a play sees what the play did at once, such as putting the mover at its
 * source. Expected positions are worked out from the inputs, or from the same curve the animation
 * uses. Twelve frames make 0.2 s, so frame counts and seconds convert at 60 to one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/loop/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/anim/TweenHub.h"
#include "framework/ui/anim/UAddCoinAnim.h"
#include "framework/ui/anim/UCurveMoveAnim.h"
#include "framework/ui/widget/UText.h"
#include "framework/util/LineDrawer.h"
#include "support/NearAsserts.h"
#include "support/TestHost.h"

using namespace Lorq;

namespace {

// The result may be dropped when a parent is given: the peak test below keeps no pointer to its
// label and still plays from it.
std::shared_ptr<Eng::GameObject> Ui(const std::string& pName, Eng::Transform* pParent = nullptr) {
    return Eng::GameObject::CreateWith(pName, std::make_shared<Eng::RectTransform>(), pParent);
}

} // namespace

TEST(UAddCoinAnim, ABurstStartsElevenFramesApartRisesFadesAndIsReused) {
    LorqTest::TestHost host;
    auto root = Ui("Coins");
    auto label = Ui("Label", root->transform());
    label->transform()->SetLocalPosition({0, 100, 0});
    label->AddComponent<UText>();
    auto* anim = root->AddComponent<UAddCoinAnim>().get();
    EXPECT_FALSE(label->activeSelf()); // the template stays hidden
    host.Frame();

    // All three plays fall in the same frame, so the gaps between their starts measured below come
    // from the component's own queue. Play itself puts the plus sign in front.
    for (int i = 0; i < 3; ++i) anim->Play(std::to_string(10 * (i + 1)));
    ASSERT_EQ(anim->loading().Count(), 3);
    // The labels pass from loading through running to waiting, so the pointers are taken now to
    // follow the same three objects, whichever list holds them.
    const std::vector<UText*> labels{anim->loading()[0], anim->loading()[1], anim->loading()[2]};
    EXPECT_EQ(labels[0]->GetText(), "+10");
    EXPECT_EQ(labels[2]->GetText(), "+30");
    // Frame by frame: when each label starts, when it first moves, and where it is after that.
    std::vector<int> started(3, -1), moved(3, -1);
    // With starts at frames 11, 22 and 33, the last label ends near frame 33 + 12 + 60 = 105, so
    // 200 frames leave room for all three to finish.
    for (int frame = 1; frame <= 200; ++frame) {
        host.Frame();
        for (int i = 0; i < 3; ++i) {
            if (started[i] < 0 && labels[i]->gameObject()->activeSelf()) started[i] = frame;
            // 100 is the height the labels take from the template. A label is visible during its
            // wait but still at that height, so the first frame above it marks the end of the
            // wait.
            if (moved[i] < 0 && started[i] >= 0 && labels[i]->transform()->localPosition().y > 100) moved[i] = frame;
        }
        // A linear rise would be at 115 here, half of 30, with alpha at 0.5. Both checks ask for
        // more than that, so they hold only for motion that is fast at first and slows down.
        if (frame == 11 + 12 + 30) { // label 0: 0.2 s wait, then half way through its second
            EXPECT_GT(labels[0]->transform()->localPosition().y, 115);
            EXPECT_LT(labels[0]->color.a, 0.5f);
        }
    }
    EXPECT_EQ(started[1] - started[0], 11);
    EXPECT_EQ(started[2] - started[1], 11);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(moved[i] - started[i], 12, 1) << "label " << i; // 0.2 s
    // All three rose 30 and faded out within a second, and wait for reuse at the start.
    EXPECT_EQ(anim->running().Count(), 0);
    ASSERT_EQ(anim->waiting().Count(), 3);
    for (UText* l : labels) {
        EXPECT_FALSE(l->gameObject()->activeSelf());
        EXPECT_EQ(l->transform()->localPosition(), (Eng::Vector3{0, 100, 0}));
    }
    // The label that finished first is the first to be reused, so the waiting list is taken from
    // its front.
    anim->Play("5");
    EXPECT_EQ(anim->loading().GetFirst(), labels[0]);
    EXPECT_EQ(labels[0]->GetText(), "+5");
    EXPECT_EQ(root->transform()->childCount(), 4); // the template and three labels: nothing new

    anim->SetOrder(250);
    ASSERT_NE(root->GetComponent<Eng::Canvas>(), nullptr);
    EXPECT_TRUE(root->GetComponent<Eng::Canvas>()->overrideSorting);
    EXPECT_EQ(root->GetComponent<Eng::Canvas>()->sortingOrder, 250);
}

TEST(UAddCoinAnim, TheRiseIsMoveGapAndItsPeakIsReached) {
    LorqTest::TestHost host;
    auto root = Ui("Coins");
    Ui("Label", root->transform())->AddComponent<UText>();
    auto* anim = root->AddComponent<UAddCoinAnim>().get();
    anim->moveGap = 50;
    // Without a wait the label rises as soon as it starts, and its start height is 0, so the
    // largest y seen is the rise itself.
    anim->waitTime = 0;
    host.Frame();
    anim->Play("1");
    UText* l = anim->loading().GetFirst();
    float peak = 0;
    for (int i = 0; i < 100; ++i) {
        host.Frame();
        // Only visible frames count. The label must therefore come within 0.5 of the top while
        // still shown, not on the frame that hides it.
        if (l->gameObject()->activeSelf()) peak = std::max(peak, l->transform()->localPosition().y);
    }
    EXPECT_NEAR(peak, 50, 0.5f);
}

TEST(UCurveMoveAnim, HorizontalProgressIsLinearAndTheHeightFollowsTheCurve) {
    LorqTest::TestHost host;
    auto mover = Eng::GameObject::Create("Coin");
    mover->transform()->SetPosition({0, 0, 3});
    auto* anim = mover->AddComponent<UCurveMoveAnim>().get();
    // The highest key is in the middle, so an end value of 4 shows that it is the curve's maximum
    // and not the value of its last key, 2.
    anim->SetKeys(Eng::AnimationCurve({{0, 0}, {0.5f, 4}, {1, 2}}));
    EXPECT_FLOAT_EQ(anim->endTime(), 1);
    EXPECT_FLOAT_EQ(anim->endValue(), 4);
    auto from = Eng::GameObject::Create("From"), to = Eng::GameObject::Create("To");
    from->transform()->SetPosition({-2, 1, 0});
    to->transform()->SetPosition({8, 5, 0});

    const auto points = anim->GetPosition(from->transform()->position(), to->transform()->position(), 10);
    ASSERT_EQ(points.size(), 10u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Both ends are among the ten points, so there are nine steps between them.
        const float t = static_cast<float>(i) / 9;
        EXPECT_NEAR(points[i].x, -2 + 10 * t, 1e-4f);
        // The first 4 is the height difference, 5 - 1; the second is the curve's highest value,
        // which scales its peak to the destination's height. At t = 0.5 that gives 1 + 4 * 4 / 4 =
        // 5.
        EXPECT_NEAR(points[i].y, 1 + 4 * anim->curve().Evaluate(t) / 4, 1e-4f);
        EXPECT_EQ(points[i].z, 3); // the mover's own depth
    }
    // The last point: the destination's x, and half way up (curve 2 of its highest 4).
    LorqTest::ExpectNear(points.back(), {8, 3, 3});

    int done = 0;
    Eng::Tween tween = anim->PlayIn(from->transform(), to->transform(), 0.5f, [&] { ++done; });
    EXPECT_TRUE(tween.IsActive());
    LorqTest::ExpectNear(mover->transform()->position(), {-2, 1, 0});
    host.AdvanceGame(0.25f);
    EXPECT_GT(mover->transform()->position().y, 3); // over the curve's hump, above the end height
    host.AdvanceGame(0.3f);
    // Put at the source first, the mover flies at the source's depth.
    LorqTest::ExpectNear(mover->transform()->position(), {8, 3, 0}, 1e-3f);
    EXPECT_EQ(done, 1);
    // A new play kills the running one, which then never calls back.
    int first = 0, second = 0;
    anim->PlayIn(from->transform(), to->transform(), 1, [&] { ++first; });
    host.Frame(5);
    anim->PlayIn(to->transform(), from->transform(), 0.2f, [&] { ++second; });
    // Longer than the first play's whole second, so its callback would have shown up by now if it
    // had survived.
    host.AdvanceGame(1.2f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Destroying the component stops its move.
    anim->PlayIn(from->transform(), to->transform(), 1, [&] { ++first; });
    // The component pointer is dead from here on, while the mover itself lives on and can still be
    // asked about its tweens.
    Eng::DestroyImmediate(anim);
    EXPECT_FALSE(Eng::Tweens::IsTweening(mover->transform()));
    EXPECT_EQ(first, 0);
}

TEST(UCurveMoveAnim, KeysThatDoNotStartAtZeroAreWarnedAboutAndTakenFromZero) {
    LorqTest::TestHost host;
    auto* anim = Eng::GameObject::Create("Coin")->AddComponent<UCurveMoveAnim>().get();
    anim->SetKeys(Eng::AnimationCurve({{0.2f, 1}, {2, 3}}));
    EXPECT_FLOAT_EQ(anim->endTime(), 2);
    EXPECT_FLOAT_EQ(anim->endValue(), 3);
    EXPECT_EQ(host.CountLines("Start Value Must 0"), 1);
    EXPECT_EQ(host.CountLines("Start Time Value Must 0"), 1);
    // The first point is at time 0, before the first key: the curve holds its value there.
    const auto points = anim->GetPosition({0, 0, 0}, {10, 30, 0}, 2);
    // The curve gives 1 of its highest 3 at time 0, so the first point is already a third of the
    // way up: 30 * 1 / 3 = 10.
    LorqTest::ExpectNear(points.front(), {0, 10, 0});
    LorqTest::ExpectNear(points.back(), {10, 30, 0});
}

TEST(TweenHub, DoPathFollowsTheArcFromTheSourceToTheDestination) {
    LorqTest::TestHost host;
    auto coin = Eng::GameObject::Create("Coin"), from = Eng::GameObject::Create("From"), to = Eng::GameObject::Create("To");
    from->transform()->SetPosition({0, 0, 0});
    to->transform()->SetPosition({10, 0, 0});
    coin->transform()->SetPosition({50, 50, 0});
    int done = 0;
    Eng::Tween t = TweenHub::DoPath(coin->transform(), 1, from->transform(), to->transform(), 12, 0, 0.5f);
    t.OnComplete([&] { ++done; });
    LorqTest::ExpectNear(coin->transform()->position(), {0, 0, 0}); // put at the source at once
    const auto arc = LineDrawer::GetCurve({0, 0, 0}, {10, 0, 0}, 12, 0, 0.5f);
    float farthest = 0;
    // 70 frames are about 1.17 s, a little more than the one-second path, so the last frames check
    // the coin at rest on the destination.
    for (int i = 0; i < 70; ++i) {
        host.Frame();
        const Eng::Vector3 p = coin->transform()->position();
        farthest = std::max(farthest, std::abs(p.y));
        // Always on one of the arc's chords.
        float best = 1e9f;
        Eng::Vector3 a{0, 0, 0};
        for (const Eng::Vector3& b : arc) {
            const Eng::Vector3 ab = b - a;
            // Nearest point of the chord to the coin, as a fraction from 0 to 1. The lower bound
            // on the divisor covers a chord of no length, as when the arc's first point is the
            // source itself: k is then 0 and the distance is taken to that point.
            const float k = std::clamp(Eng::Vector3::Dot(p - a, ab) / std::max(1e-6f, Eng::Vector3::Dot(ab, ab)), 0.0f, 1.0f);
            best = std::min(best, (a + ab * k - p).magnitude());
            a = b;
        }
        EXPECT_LT(best, 1e-3f) << "frame " << i;
    }
    float arcHeight = 0;
    for (const Eng::Vector3& p : arc) arcHeight = std::max(arcHeight, std::abs(p.y));
    // The coin is seen once per frame and may pass the arc's highest corner between two of them,
    // hence the wider tolerance.
    EXPECT_NEAR(farthest, arcHeight, 0.05f);
    LorqTest::ExpectNear(coin->transform()->position(), {10, 0, 0}, 1e-3f);
    EXPECT_EQ(done, 1);

    TweenHub::DoPath(coin->transform(), 1, to->transform(), from->transform(), 12, 0, 0.5f).OnComplete([&] { ++done; });
    host.Frame(3);
    TweenHub::KillDoPath(coin->transform()); // completes: at the end, called back
    LorqTest::ExpectNear(coin->transform()->position(), {0, 0, 0}, 1e-3f);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(TweenHub::DoPath(coin->transform(), 1, nullptr, to->transform(), 12, 0, 0.5f).IsActive());
}
