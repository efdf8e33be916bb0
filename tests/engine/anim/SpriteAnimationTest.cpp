#include <gtest/gtest.h>

#include "engine/anim/SpriteAnimation.h"
#include "engine/core/GameObject.h"
#include "support/EngineHost.h"

namespace {

using namespace Eng;

class SpriteAnimationTest : public ::testing::Test {
protected:
    SpriteAnimationTest() : host() {
        anim = GameObject::Create("Boom")->AddComponent<SpriteAnimation>().get();
        anim->AddClip({"boom", 6, 30});  // 0.2 s
        anim->Complete = [this](TrackEntry& e) { completed.push_back({e.trackIndex(), e.animationName()}); };
    }
    LorqTest::EngineHost host;
    SpriteAnimation* anim;
    std::vector<std::pair<int, std::string>> completed;
};

TEST_F(SpriteAnimationTest, APlayOnceCompletesOnceWithItsEntryAndHoldsItsLastFrame) {
    TrackEntry* e = anim->SetAnimation(0, "boom", false);
    ASSERT_TRUE(e);
    host.AdvanceGame(0.15f);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(e->frame(), 4);
    host.AdvanceGame(0.5f);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], (std::pair<int, std::string>{0, "boom"}));
    EXPECT_EQ(anim->GetCurrent(0)->frame(), 5);
}

TEST_F(SpriteAnimationTest, ALoopCompletesAtEveryEndAndClearingStopsIt) {
    anim->SetAnimation(1, "boom", true);
    host.AdvanceGame(0.61f);
    EXPECT_EQ(completed.size(), 3u);
    anim->ClearTrack(1);
    EXPECT_FALSE(anim->GetCurrent(1));
    host.AdvanceGame(0.5f);
    EXPECT_EQ(completed.size(), 3u);
}

TEST_F(SpriteAnimationTest, TheHandlerMayEmptyTheTrackAndSwitchTheObjectOff) {
    anim->Complete = [this](TrackEntry& e) {
        completed.push_back({e.trackIndex(), e.animationName()});
        anim->SetEmptyAnimation(0, 0);
        anim->gameObject()->SetActive(false);
    };
    anim->SetAnimation(0, "boom", false);
    host.AdvanceGame(0.3f);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_TRUE(anim->GetCurrent(0)->isEmpty());
}

TEST_F(SpriteAnimationTest, UnknownAnimationsAndTracksAreRefused) {
    EXPECT_FALSE(anim->SetAnimation(0, "bang", false));
    EXPECT_FALSE(anim->SetAnimation(9, "boom", false));
    EXPECT_EQ(host.errors.size(), 2u);
}

} // namespace
