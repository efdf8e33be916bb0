/*
 * Drives tweens and sequences frame by frame and compares the target's values with ones worked out
 * from duration, ease and loop settings. Tweens are made through static Tweens functions, which
 * hand back handles; host frames, or direct Tweens::Update calls in the allocation test, move them
 * on. Start values are read at a tween's first step, not when it is made, and many expected
 * numbers rest on that. Other tests cover how tweens end: by completing, by a kill with or without
 * completion, or through a destroyed target. Slots of ended tweens are reused, so a handle may
 * outlive its tween.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/loop/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/AllocationCounter.h"
#include "support/EngineHost.h"
#include "support/NearAsserts.h"

namespace {

using namespace Eng;
using LorqTest::ExpectNear;

// Gives each test its own host and panel object. The host is declared first, so it is built before
// the object and destroyed after it. The panel pointer does not own anything and holds only as
// long as go keeps the object alive.
class TweenTest : public ::testing::Test {
protected:
    LorqTest::EngineHost host;
    std::shared_ptr<GameObject> go = GameObject::Create("Panel");
    Transform* panel = go->transform();

    // Frames at 1/60 s.
    void Seconds(float pSeconds) { host.Frame(static_cast<int>(std::lround(pSeconds * 60))); }
};

TEST_F(TweenTest, ScaleRunsItsDurationWithTheDefaultEaseAndCompletesOnce) {
    int completed = 0;
    Tweens::Scale(panel, 2.0f, 0.5f).OnComplete([&] { ++completed; });
    // 0.25 s is 15 frames, half of the tween. The scale goes from 1 to 2, so 0.75 of the way is
    // 1.75.
    Seconds(0.25f);
    // OutQuad at half time: 1 - 0.25 = 0.75 of the way.
    ExpectNear(panel->localScale(), {1.75f, 1.75f, 1.75f}, 1e-3f);
    Seconds(0.25f);
    ExpectNear(panel->localScale(), {2, 2, 2});
    EXPECT_EQ(completed, 1);
    // Running on past the end shows that the callback does not fire again and that the finished
    // tween has left the active count.
    Seconds(0.5f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, PathRunsEvenlyAlongItsSegmentsFromWhereTheTargetStarts) {
    panel->SetPosition({0, 0, 0});
    int completed = 0;
    // Segments of 30 and 10: a quarter of the way is still on the first one.
    Tweens::Path(panel, {{30, 0, 0}, {30, 10, 0}}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // The segments are now 40 and 10 long, so the target covers 50 units in the one second at an
    // even speed, across the corner too.
    panel->SetPosition({-10, 0, 0}); // moved before the tween's first step: the path starts here
    Seconds(0.25f);
    ExpectNear(panel->position(), {2.5f, 0, 0}, 1e-2f); // 50 long: 12.5 from (-10, 0)
    Seconds(0.65f);
    ExpectNear(panel->position(), {30, 5, 0}, 1e-2f); // 45 of 50
    Seconds(0.1f);
    ExpectNear(panel->position(), {30, 10, 0});
    EXPECT_EQ(completed, 1);
    // Killed by its target, with completion; a destroyed target ends it quietly.
    Tweens::Path(panel, {{0, 0, 5}}, 1).OnComplete([&] { ++completed; });
    // The count is 1 because the first path has already ended. Killing with true puts the target
    // at the end value and runs OnComplete, even though this tween has not had a step yet.
    EXPECT_EQ(Tweens::Kill(panel, true), 1);
    ExpectNear(panel->position(), {0, 0, 5});
    EXPECT_EQ(completed, 2);
    Tweens::Path(panel, {{9, 9, 9}}, 1).OnComplete([&] { ++completed; });
    Seconds(0.1f);
    // The tween is under way when its target goes. It must end without OnComplete, so the count
    // stays at 2.
    Destroy(go.get());
    go.reset();
    Seconds(1);
    EXPECT_EQ(completed, 2);
    // A null target gives an inactive handle instead of a tween.
    EXPECT_FALSE(Tweens::Path(nullptr, {{1, 1, 1}}, 1).IsActive());
}

TEST_F(TweenTest, DelayedTweenReadsItsStartValueWhenTheDelayEnds) {
    // The delay comes on top of the duration, 0.3 s in all. Since y is 50 when the delay ends, the
    // halfway value is 50 + (100 - 50) / 2 = 75.
    Tweens::LocalMoveY(panel, 100.0f, 0.2f).SetDelay(0.1f).SetEase(Ease::Linear);
    panel->SetLocalPosition({5, 50, 0}); // moved while the tween waits
    Seconds(0.1f);
    ExpectNear(panel->localPosition(), {5, 50, 0});
    Seconds(0.1f);
    ExpectNear(panel->localPosition(), {5, 75, 0}, 1e-2f); // x untouched: only y is tweened
    Seconds(0.1f);
    ExpectNear(panel->localPosition(), {5, 100, 0});
}

TEST_F(TweenTest, LoopsRestartYoyoAndForever) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float after;    // seconds
        float expected; // x scale
        bool completed;
        int steps;
    };
    // One loop lasts 0.5 s, so 0.75 s is halfway through the second and gives 1.5 in either
    // direction. The last loop counts as a step too, hence 2 steps at completion. After 10.25 s,
    // 20 loops are done and the next is half over.
    const Case cases[] = {
        {"restart jumps back each loop", 2, LoopType::Restart, 0.75f, 1.5f, false, 1},
        {"restart ends at the end value", 2, LoopType::Restart, 1.0f, 2.0f, true, 2},
        {"yoyo runs back on odd loops", 2, LoopType::Yoyo, 0.75f, 1.5f, false, 1},
        {"yoyo of two loops ends where it began", 2, LoopType::Yoyo, 1.0f, 1.0f, true, 2},
        {"forever never completes", -1, LoopType::Yoyo, 10.25f, 1.5f, false, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tween takes its start from the current scale, so each case has to begin at 1 again.
        panel->SetLocalScale({1, 1, 1});
        bool completed = false;
        int steps = 0;
        Tween t = Tweens::ScaleX(panel, 2.0f, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        t.OnComplete([&] { completed = true; }).OnStepComplete([&] { ++steps; });
        Seconds(c.after);
        EXPECT_NEAR(panel->localScale().x, c.expected, 1e-3f);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(steps, c.steps);
        // Unfinished and endless tweens would otherwise go on writing the scale during the next
        // case. For a completed one the handle is stale and this does nothing.
        t.Kill();
    }
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompletingAndStaleHandlesStayHarmless) {
    int completed = 0, killed = 0;
    Tween t = Tweens::Scale(panel, 3.0f, 1.0f).SetEase(Ease::Linear);
    t.OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Seconds(0.5f);
    // A plain kill leaves the scale where it is, halfway from 1 to 3, and runs OnKill but not
    // OnComplete.
    t.Kill();
    EXPECT_NEAR(panel->localScale().x, 2.0f, 1e-3f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t.IsActive());

    // The slot is reused: the old handle must not reach the new tween.
    Tween next = Tweens::Scale(panel, 1.0f, 1.0f).OnComplete([&] { ++completed; });
    // Neither call through the stale handle may touch the tween now in the slot: if the kill did,
    // next would be inactive and its OnComplete would already have counted.
    t.SetEase(Ease::InBack).Kill(true);
    EXPECT_TRUE(next.IsActive());
    next.Kill(true);
    ExpectNear(panel->localScale(), {1, 1, 1});
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillByTargetAndDestroyedTargets) {
    auto other = GameObject::Create("Other");
    auto* image = go->AddComponent<Image>().get();
    Tweens::Scale(panel, 2.0f, 1.0f);
    Tweens::LocalMoveX(panel, 10.0f, 1.0f);
    Tween fade = Tweens::Fade(image, 0.0f, 1.0f); // tied to the image, not to the panel
    Tween kept = Tweens::Scale(other->transform(), 2.0f, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(panel));
    // Two tweens have the panel itself as target. The fade belongs to a component on the same
    // object and is not counted.
    EXPECT_EQ(Tweens::Kill(panel), 2);
    EXPECT_FALSE(Tweens::IsTweening(panel));
    EXPECT_TRUE(fade.IsActive());

    bool completed = false;
    kept.OnComplete([&] { completed = true; });
    // The local pointer still holds the object, so the tween must end because its target was
    // destroyed, not because the memory was released.
    Destroy(other.get());
    host.Frame(2);
    EXPECT_FALSE(kept.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, SequenceAppendJoinIntervalAndCallbacks) {
    // The pop-in of a window: scale 0.4 -> 1.15 -> 1 while its group fades in beside it. (A Join
    // here would start with the second scale; Append always goes after everything placed.)
    auto* group = go->AddComponent<CanvasGroup>().get();
    group->alpha = 0;
    panel->SetLocalScale({0.4f, 0.4f, 0.4f});
    std::vector<std::string> order;
    Sequence s = Tweens::NewSequence();
    // Timeline: first scale 0 to 0.2 s, second scale and joined move 0.2 to 0.4 s, fade 0 to 0.4
    // s, callback at 0.4 s, then the interval up to 0.5 s. Insert places the fade at an absolute
    // time and so does not lengthen the sequence.
    s.Append(Tweens::Scale(panel, 1.15f, 0.2f))
        .Append(Tweens::Scale(panel, 1.0f, 0.2f))
        .Join(Tweens::LocalMoveX(panel, 10.0f, 0.2f).SetEase(Ease::Linear))
        .Insert(0, Tweens::Fade(group, 1.0f, 0.4f).SetEase(Ease::Linear))
        .AppendCallback([&] { order.push_back("callback"); })
        .AppendInterval(0.1f);
    s.OnComplete([&] { order.push_back("complete"); });
    EXPECT_NEAR(s.Duration(), 0.5f, 1e-5f);
    Seconds(0.2f);
    EXPECT_NEAR(panel->localScale().x, 1.15f, 1e-4f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
    // The move shares the second scale's start, so at 0.2 s it has not moved anything yet.
    EXPECT_NEAR(panel->localPosition().x, 0.0f, 1e-3f);
    Seconds(0.1f);
    EXPECT_NEAR(panel->localPosition().x, 5.0f, 1e-2f); // joined: runs beside the second scale
    Seconds(0.1f);
    EXPECT_NEAR(panel->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(group->alpha, 1.0f, 1e-4f);
    // The callback has fired at 0.4 s, but the trailing interval still holds back completion for
    // 0.1 s.
    EXPECT_EQ(order, std::vector<std::string>{"callback"});
    Seconds(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "complete"}));
}

TEST_F(TweenTest, KilledSequenceNeverCompletesAndTakesItsTweensAlong) {
    bool completed = false;
    Tween inner = Tweens::Scale(panel, 2.0f, 0.4f);
    Sequence s = Tweens::NewSequence();
    s.Append(inner).OnComplete([&] { completed = true; });
    Seconds(0.1f);
    // Once appended, the inner tween lives and dies with the sequence. The scale stays at the
    // value reached, which the exact comparison below confirms.
    s.Kill();
    EXPECT_FALSE(inner.IsActive());
    const float scale = panel->localScale().x;
    Seconds(1.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(panel->localScale().x, scale);
}

// A callback that kills its own tween or sequence, and makes new ones, keeps running on its own
// captures (heap-held strings here, so a freed closure shows under the sanitizers).
TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenAndStartNewOnes) {
    // 64 characters are too long for a string's inline buffer in the usual standard libraries, so
    // each copied capture has its own heap memory.
    const std::string tag(64, 'x');
    std::vector<std::string> seen;
    // Declared before it is assigned because the callback captures the handle by reference and
    // needs it filled in by the time it runs.
    Tween self;
    self = Tweens::Scale(panel, 2.0f, 1.0f).OnUpdate([&, tag] {
        self.Kill();
        // Made before tag is used again, so that a new tween in the freed slot would overwrite the
        // running closure if it were not kept alive.
        Tweens::Scale(panel, 1.0f, 1.0f); // may take the slot just freed
        seen.push_back("update " + tag.substr(0, 1));
    });
    Tween setter;
    setter = Tweens::Float(0, 1, 1.0f, [&, tag](float) {
        setter.Kill();
        seen.push_back("setter " + tag.substr(0, 1));
    });
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(0.1f).AppendCallback([&, tag] {
        s.Kill();
        Tweens::NewSequence().AppendInterval(0.1f);
        seen.push_back("sequence " + tag.substr(0, 1));
    });
    Seconds(0.5f);
    // The first two fire on their first step and the sequence at 0.1 s. Each appears once, as its
    // kill rules out a second call.
    EXPECT_EQ(seen, (std::vector<std::string>{"update x", "setter x", "sequence x"}));
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(setter.IsActive());
}

// A callback offered to a sequence that already runs is refused, and never runs by itself.
TEST_F(TweenTest, ACallbackRefusedByARunningSequenceNeverRuns) {
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(panel, 2.0f, 0.5f));
    Seconds(0.1f);
    bool ran = false;
    // Tries all three ways of adding a callback. The calls still chain after a refusal, and the
    // following second runs well past the sequence's 0.5 s.
    s.AppendCallback([&] { ran = true; }).InsertCallback(0, [&] { ran = true; }).JoinCallback([&] { ran = true; });
    Seconds(1.0f);
    EXPECT_FALSE(ran);
}

TEST_F(TweenTest, SequenceLoopsRestartFromItsFirstTween) {
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(panel, 10.0f, 0.2f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(panel, 20.0f, 0.2f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Restart);
    Seconds(0.5f); // 0.1 s into the second loop
    // One loop is 0.4 s. The second starts again from x = 0 and not from the 20 where the first
    // ended, so half of the first move gives 5.
    EXPECT_NEAR(panel->localPosition().x, 5.0f, 1e-2f);
    Seconds(0.3f);
    EXPECT_NEAR(panel->localPosition().x, 20.0f, 1e-4f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileGameTimeIsFrozen) {
    auto* image = go->AddComponent<Image>().get();
    Time::SetTimeScale(0);
    Tweens::Scale(panel, 2.0f, 0.5f);
    // SetUpdate(true) puts the fade on unscaled time, so it finishes while the scale tween gets no
    // time and stays at exactly 1.
    Tweens::Fade(image, 0.0f, 0.5f).SetUpdate(true);
    Seconds(0.5f);
    EXPECT_EQ(panel->localScale().x, 1.0f);
    EXPECT_NEAR(image->color.a, 0.0f, 1e-4f);
    // The time scale is static state, so it is put back to normal for whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, RunningTweensAllocateNothingPerFrame) {
    auto rect = GameObject::CreateWith("Rect", std::make_shared<RectTransform>());
    auto* rt = static_cast<RectTransform*>(rect->transform());
    auto* image = rect->AddComponent<Image>().get();
    auto start = [&] {
        for (int i = 0; i < 10; ++i) {
            Tweens::Scale(panel, 2.0f, 10.0f).SetLoops(-1, LoopType::Yoyo);
            Tweens::AnchorPosY(rt, 100.0f, 10.0f);
            Tweens::ColorTo(image, Color::red(), 10.0f);
            Tweens::SizeDelta(rt, {300, 300}, 10.0f).SetEase(Ease::OutBack);
        }
        Sequence s = Tweens::NewSequence();
        for (int i = 0; i < 6; ++i) s.Append(Tweens::LocalMoveX(panel, 10.0f * i, 1.0f));
    };
    start();
    // One update runs before counting starts, which keeps the work of the tweens' first step out
    // of the per-frame figure.
    Tweens::Update(0.016f, 0.016f);
    LorqTest::AllocationCounter::Start();
    // 120 frames of 0.016 s are 1.92 s. The 10 s tweens keep running throughout, while the
    // sequence passes from its first 1 s move into its second, so that change is measured as well.
    for (int frame = 0; frame < 120; ++frame) Tweens::Update(0.016f, 0.016f);
    EXPECT_EQ(LorqTest::AllocationCounter::Stop(), 0) << "while the tweens run";
    // Tweens made again from the pool's free slots allocate nothing either.
    Tweens::KillAll();
    LorqTest::AllocationCounter::Start();
    start();
    EXPECT_EQ(LorqTest::AllocationCounter::Stop(), 0) << "when taken from the pool";
    // Ten rounds of four tweens plus one sequence; the six moves inside the sequence are not
    // counted separately.
    EXPECT_EQ(Tweens::activeCount(), 41);
}

} // namespace
