/*
 * Plays the window show and hide effects on a bare panel, without opening a window through the
 * manager, and samples them at chosen points of game time. Make builds the root, background and
 * panel, attaches one effect and gives it the window through Init. A test then starts PlayIn or
 * PlayOut with the callback from Count, moves the clock with AdvanceGame and reads scale,
 * position, alpha and the completion counter. The sample times sit just before or just after the
 * moment an effect should end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/ui/effect/UWinDownAnim.h"
#include "framework/ui/effect/UWinEaseAnim.h"
#include "framework/ui/effect/UWinSimpleMove.h"
#include "framework/ui/effect/UWinTipsAnim.h"
#include "framework/ui/widget/UImage.h"
#include "support/NearAsserts.h"
#include "tests/framework/ui/WindowTestKit.h"

using namespace Lorq;

namespace {

// A window root with a dimming background and a 720 x 400 panel carrying the effect.
struct EffectFixture : ::testing::Test {
    // Declared first so that it is built before the window and the scene objects and destroyed
    // after them.
    LorqTest::TestHost host;
    LorqTest::PlainWindow window;
    std::shared_ptr<Eng::GameObject> root;
    Eng::GameObject* panel = nullptr;
    Eng::Image* background = nullptr;
    Eng::CanvasGroup* group = nullptr;
    int done = 0;
    BUController* doneWith = nullptr;

    // Each call replaces root, background and panel, so one test can build several effects in
    // turn. Without a group the group field is left as it was, which is null in a fresh fixture.
    template <class E>
    E* Make(bool pWithGroup = true) {
        root = Eng::GameObject::CreateWith("Root", std::make_shared<Eng::RectTransform>());
        root->AddComponent<Eng::Canvas>();
        background = root->AddComponent<UImage>().get();
        // Starts fully transparent, so that any alpha read later was put there by the effect.
        background->color = {0, 0, 0, 0};
        auto p = Eng::GameObject::CreateWith("Panel", std::make_shared<Eng::RectTransform>(), root->transform());
        static_cast<Eng::RectTransform*>(p->transform())->SetSizeDelta({720, 400});
        panel = p.get();
        p->SetActive(false); // the effect wakes with its group in place
        if (pWithGroup) group = p->AddComponent<Eng::CanvasGroup>().get();
        E* effect = p->AddComponent<E>().get();
        p->SetActive(true);
        effect->Init(&window);
        return effect;
    }
    // The callback captures the fixture. It counts calls rather than setting a flag, so a second
    // completion would show up as 2.
    IUITweenEffect::Done Count() {
        return [this](BUController* w) { ++done, doneWith = w; };
    }
    float ScaleX() const { return panel->transform()->localScale().x; }
    Eng::Vector3 Pos() const { return panel->transform()->localPosition(); }
};

TEST_F(EffectFixture, EasePopInSettlesAfterFourTenths) {
    auto* e = Make<UWinEaseAnim>();
    e->bgAlpha = 0.5f;
    e->PlayIn(Count());
    // No time has passed yet: PlayIn itself must set the starting pose, or the panel would be seen
    // at full size first.
    EXPECT_FLOAT_EQ(ScaleX(), 0.4f);
    EXPECT_FLOAT_EQ(group->alpha, 0.2f);
    host.AdvanceGame(0.2f);
    // At 0.2 the panel is near its overshoot of 1.15; the next step brings the total to 0.41, just
    // past the end at 0.4.
    EXPECT_NEAR(ScaleX(), 1.15f, 0.02f);
    EXPECT_EQ(done, 0);
    host.AdvanceGame(0.21f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(background->color.a, 0.5f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(doneWith, &window);
}

TEST_F(EffectFixture, TipsPopInHasOneMoreStep) {
    auto* e = Make<UWinTipsAnim>();
    e->PlayIn(Count());
    host.AdvanceGame(0.41f);
    // At 0.41, when the plain ease has already finished, this effect is still dipping to about
    // 0.97. It completes by 0.61.
    EXPECT_NEAR(ScaleX(), 0.97f, 0.01f);
    EXPECT_EQ(done, 0);
    host.AdvanceGame(0.2f);
    EXPECT_EQ(done, 1);
}

TEST_F(EffectFixture, EaseHideWithoutGroupCompletesAfterThreeTenths) {
    auto* e = Make<UWinEaseAnim>(false);
    e->PlayOut(Count());
    // 0.28 falls just short of the 0.3 length and 0.32 just past it. The panel has no CanvasGroup
    // here, so the hide has to work through scale alone.
    host.AdvanceGame(0.28f);
    EXPECT_EQ(done, 0);
    host.AdvanceGame(0.04f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(ScaleX(), 0.0f);
}

TEST_F(EffectFixture, DownDropsFromAboveOvershootsAndSettles) {
    auto* e = Make<UWinDownAnim>();
    // Read before PlayIn, which lifts the panel by 200 at once.
    const float y0 = Pos().y;
    e->PlayIn(Count());
    EXPECT_FLOAT_EQ(Pos().y, y0 + 200);
    // By 0.2 the panel has fallen past its resting place to about 7 below it; by 0.26 it is back
    // at y0 exactly.
    host.AdvanceGame(0.2f);
    EXPECT_NEAR(Pos().y, y0 - 7, 0.5f);
    EXPECT_EQ(done, 0);
    host.AdvanceGame(0.06f);
    EXPECT_FLOAT_EQ(Pos().y, y0);
    EXPECT_EQ(done, 1);
}

TEST_F(EffectFixture, SlideFromTheLeftCrossesThePanelWidth) {
    auto* e = Make<UWinSimpleMove>();
    e->inDirection = UWinSimpleMove::Direction::LeftToMid;
    // Make already ran Init with the default direction, so it is run again after the change.
    e->Init(&window);
    ASSERT_EQ(e->width(), 720);
    e->PlayIn(Count());
    EXPECT_FLOAT_EQ(Pos().x, -720);
    host.AdvanceGame(0.2f);
    // Half of the roughly 0.4 second slide leaves half of 720. At 1800 units a second, the
    // tolerance of 13 allows about 0.007 seconds of frame rounding.
    EXPECT_NEAR(Pos().x, -360, 13) << "linear";
    host.AdvanceGame(0.21f);
    EXPECT_FLOAT_EQ(Pos().x, 0);
    EXPECT_EQ(done, 1);
}

// Kill stops a show without completing it, for every effect. The drop's show sequence used to
// survive its Kill and complete later.
TEST_F(EffectFixture, AKilledShowNeverCompletes) {
    using Maker = std::function<IUITweenEffect*(EffectFixture&)>;
    // The lambdas take the fixture as an argument and run inside the loop, so only one effect
    // exists at a time.
    const std::pair<const char*, Maker> effects[] = {
        {"ease", [](EffectFixture& f) { return f.Make<UWinEaseAnim>(); }},
        {"tips", [](EffectFixture& f) { return f.Make<UWinTipsAnim>(); }},
        {"down", [](EffectFixture& f) { return f.Make<UWinDownAnim>(); }},
        {"slide", [](EffectFixture& f) { return f.Make<UWinSimpleMove>(); }},
    };
    for (const auto& [name, make] : effects) {
        done = 0;
        IUITweenEffect* e = make(*this);
        e->PlayIn(Count());
        // 0.1 is inside every show in the table, the shortest of which is still running at 0.2.
        // The further 1.0 after Kill outlasts the longest, so a surviving sequence would be
        // counted.
        host.AdvanceGame(0.1f);
        e->Kill();
        host.AdvanceGame(1.0f);
        EXPECT_EQ(done, 0) << name;
        // Removes this round's objects before the next Make replaces root.
        Eng::DestroyImmediate(root.get());
    }
}

TEST_F(EffectFixture, SlideSetAtOnceStandsAtItsShownPlace) {
    auto* e = Make<UWinSimpleMove>();
    e->PlayOut(Count());
    host.AdvanceGame(0.5f);
    ASSERT_EQ(done, 1);
    // The default hide moves the panel up by its own height, 400.
    ASSERT_FLOAT_EQ(Pos().y, 400) << "slid out upwards";
    // No clock step follows, so DirectIn must restore both the position and the background alpha
    // by itself.
    e->DirectIn();
    EXPECT_FLOAT_EQ(Pos().x, 0);
    EXPECT_FLOAT_EQ(Pos().y, 0);
    EXPECT_FLOAT_EQ(background->color.a, e->bgAlpha);
}

TEST_F(EffectFixture, SlideInAnUnknownDirectionCompletesAtOnce) {
    auto* e = Make<UWinSimpleMove>();
    // A value outside the directions the effect knows how to show.
    e->inDirection = static_cast<UWinSimpleMove::Direction>(9);
    e->outDirection = UWinSimpleMove::Direction::UpToMid; // a show direction asked to hide
    e->PlayIn(Count());
    // The counter rises without any AdvanceGame: a refused direction still calls back at once, so
    // a caller waiting for the end is not left hanging.
    EXPECT_EQ(done, 1);
    e->PlayOut(Count());
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(host.LogContains("is not a show direction"));
    EXPECT_TRUE(host.LogContains("is not a hide direction"));
}

} // namespace
