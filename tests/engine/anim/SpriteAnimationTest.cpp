/*
 * Steps a frame-based sprite animation through game time and checks which frame is current, when
 * its completion handler fires, and which sprite a linked renderer shows. The fixture owns the
 * host and one animated object with a six-frame clip, and its handler records the track and clip
 * name of every completion. Most tests start a clip on a track, advance the host by a time chosen
 * to fall inside a frame, and compare. The last one builds the component from JSON through the
 * component registry instead.
 */
#include <gtest/gtest.h>

#include "engine/anim/SpriteAnimation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/UIComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineHost.h"

namespace {

using namespace Eng;

class SpriteAnimationTest : public ::testing::Test {
protected:
    // The host is built before the body runs, so the object is created in a running engine. The
    // fixture keeps a raw pointer only, and relies on the object staying alive for the whole test.
    SpriteAnimationTest() : host(LorqTest::EngineHostOptions{}) {
        anim = GameObject::Create("Boom")->AddComponent<SpriteAnimation>().get();
        anim->AddClip({"boom", 6, 30}); // 0.2 s
        // Copies the values out of the entry instead of keeping a reference, so the record stays
        // good after the track moves on to something else.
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
    // 0.15 s at 30 frames a second is 4.5 frames, so frame 4 is showing; the zero-based last frame
    // is 5.
    EXPECT_EQ(e->frame(), 4);
    host.AdvanceGame(0.5f);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], (std::pair<int, std::string>{0, "boom"}));
    EXPECT_EQ(anim->GetCurrent(0)->frame(), 5);
}

TEST_F(SpriteAnimationTest, ALoopCompletesAtEveryEndAndClearingStopsIt) {
    anim->SetAnimation(1, "boom", true);
    // 0.61 s holds three full rounds of 0.2 s, with 0.01 s to spare against rounding.
    host.AdvanceGame(0.61f);
    EXPECT_EQ(completed.size(), 3u);
    anim->ClearTrack(1);
    EXPECT_FALSE(anim->GetCurrent(1));
    host.AdvanceGame(0.5f);
    EXPECT_EQ(completed.size(), 3u);
}

// The handler runs while its own track is being advanced, then replaces that track's entry and
// switches the object off. The update must survive both and must not report the completion again.
// The entry is read before SetEmptyAnimation takes its place.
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
    // Each refusal returns null and logs one error, hence two.
    EXPECT_EQ(host.errors.size(), 2u);
}

// The frames show through a renderer on a named child; when the track ends or is cleared the
// renderer shows what it had before the first frame.
TEST_F(SpriteAnimationTest, ItDrivesTheSpriteRendererOfItsNamedChild) {
    auto texture = std::make_shared<Texture2D>(30, 10);
    std::vector<std::shared_ptr<Sprite>> frames;
    // Cuts the 30 by 10 texture into three 10 by 10 sprites starting at x 0, 10 and 20.
    for (int i = 0; i < 3; ++i) frames.push_back(Sprite::Create(texture, Rect(10.0f * static_cast<float>(i), 0, 10, 10), {0.5f, 0.5f}));
    auto rest = Sprite::Create(texture, Rect(0, 0, 30, 10), {0.5f, 0.5f});
    auto look = GameObject::Create("Look", anim->transform());
    auto* renderer = look->AddComponent<SpriteRenderer>().get();
    // Set before anything plays, since this is the sprite that must come back afterwards.
    renderer->sprite = rest;
    anim->rendererPath = "Look";
    anim->AddClip({"burst", 3, 10, frames}); // 0.1 s a frame

    anim->SetAnimation(0, "burst", false);
    EXPECT_EQ(renderer->sprite, frames[0]) << "the first frame shows at once";
    // The times add up: 0.12 s is 1.2 frames and shows frame 1, then 0.22 s is 2.2 frames and
    // shows frame 2.
    for (auto [seconds, frame] : {std::pair{0.12f, 1}, std::pair{0.1f, 2}}) {
        host.AdvanceGame(seconds);
        EXPECT_EQ(renderer->sprite, frames[frame]) << "frame " << frame;
    }
    host.AdvanceGame(0.2f);
    EXPECT_EQ(renderer->sprite, frames[2]) << "a finished play holds its last frame";
    anim->SetEmptyAnimation(0, 0);
    EXPECT_EQ(renderer->sprite, rest);

    // A clip without sprites leaves the renderer alone.
    anim->SetAnimation(0, "boom", false);
    host.AdvanceGame(0.1f);
    EXPECT_EQ(renderer->sprite, rest);
    // "boom" is still current on track 0 but has no sprites, so track 1 gets the renderer. 0.25 s
    // at 10 frames a second is 2.5 frames, which shows frame 2.
    anim->SetAnimation(1, "burst", true);
    host.AdvanceGame(0.25f);
    EXPECT_EQ(renderer->sprite, frames[2]) << "the lowest track with sprites shows";
    anim->ClearTracks();
    EXPECT_EQ(renderer->sprite, rest);
}

// Templates name a clip's frames; the count must agree with "frames" when both are given.
TEST_F(SpriteAnimationTest, TemplatesNameTheFramesOfAClip) {
    SpriteAnimation::RegisterComponent();
    auto texture = std::make_shared<Texture2D>(4, 4);
    // The resolver is global and captures the local texture by reference, so it has to be taken
    // out again before this test returns.
    UIComponents::SetSpriteResolver([&](const std::string& pName) -> std::shared_ptr<Sprite> {
        if (pName == "missing") return nullptr;
        auto sprite = Sprite::Create(texture, Rect(0, 0, 4, 4), {0.5f, 0.5f});
        sprite->name = pName;
        return sprite;
    });
    auto make = ComponentRegistry::Find("SpriteAnimation");
    // This local hides the fixture's anim. The factory gets only JSON and returns a base pointer,
    // so the cast relies on the name looked up one line earlier.
    auto anim = std::static_pointer_cast<SpriteAnimation>(make(ComponentRegistry::Json::parse(
        R"({"renderer": "Look", "clips": [{"name": "burst", "fps": 20, "sprites": ["A:f0", "A:f1", "missing"]}]})")));
    ASSERT_TRUE(anim);
    const SpriteClip* clip = anim->FindClip("burst");
    ASSERT_TRUE(clip);
    EXPECT_EQ(anim->rendererPath, "Look");
    // No "frames" is given, so the count comes from the sprite list, and the unresolved entry
    // still takes up its frame.
    EXPECT_EQ(clip->frameCount, 3);
    ASSERT_EQ(clip->sprites.size(), 3u);
    EXPECT_EQ(clip->sprites[1]->name, "A:f1");
    EXPECT_FALSE(clip->sprites[2]) << "a missing sprite shows nothing";
    // In turn: a count of 4 against one sprite, a list given as a string, a sprite name given as a
    // number, and a renderer path given as a number.
    for (const char* bad :
         {R"({"clips": [{"name": "b", "frames": 4, "sprites": ["A:f0"]}]})", R"({"clips": [{"name": "b", "sprites": "A:f0"}]})",
          R"({"clips": [{"name": "b", "sprites": [3]}]})", R"({"renderer": 1})"})
        EXPECT_THROW(make(ComponentRegistry::Json::parse(bad)), std::exception) << bad;
    UIComponents::SetSpriteResolver(nullptr);
}

} // namespace
