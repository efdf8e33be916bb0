/*
 * Plays generated clips through a VideoPlayer on a test host and checks the picture, clock, sound,
 * looping and error reports. Each test sets url, calls Play and runs frames with FrameUntil,
 * because a worker opens the file and needs wall time for it; once playback runs, AdvanceReal
 * moves the virtual clock by exact amounts. The fixture's two callbacks gather ends and error
 * texts, and the tests read those after the frames have run.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/VideoPlayer.h"
#include "support/EngineHost.h"
#include "support/TestVideo.h"

using namespace Eng;
using LorqTest::EngineHost;

namespace {

// host is declared first, so it exists before the render texture and the GameObject are made and
// is destroyed after the fixture has let go of both.
struct VideoFixture : ::testing::Test {
    EngineHost host{{}};
    std::shared_ptr<RenderTexture> target = std::make_shared<RenderTexture>(720, 1280, 16);
    std::shared_ptr<VideoPlayer> player = GameObject::Create("video")->AddComponent<VideoPlayer>();
    int ends = 0;
    std::vector<std::string> errors;

    void SetUp() override {
        player->targetTexture = target;
        player->loopPointReached = [this](VideoPlayer&) { ++ends; };
        player->errorReceived = [this](VideoPlayer&, const std::string& why) { errors.push_back(why); };
    }
    // The path is the same on each call, so a test has one clip at a time. A failed write marks
    // the test as failed but still returns the path.
    std::string Clip(const LorqTest::TestVideoOptions& pOptions = {}) {
        const auto path = host.persistentDir() / "clip.mp4";
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(LorqTest::WriteTestVideo(path, pOptions));
        return path.string();
    }
    Color32 Pixel(int pX, int pY) { return target->renderer().ReadPixels(pX, pY, 1, 1).at(0); }
};

// Alpha is not compared. The default tolerance leaves room for lossy video coding; the black bars
// are checked with 2, as they are not decoded picture.
void ExpectNear(Color32 pGot, Color32 pWant, int pTolerance = 14) {
    EXPECT_NEAR(pGot.r, pWant.r, pTolerance);
    EXPECT_NEAR(pGot.g, pWant.g, pTolerance);
    EXPECT_NEAR(pGot.b, pWant.b, pTolerance);
}

} // namespace

TEST_F(VideoFixture, PlaysFittedInsideTheTargetAndEndsOnceAtItsLength) {
    player->url = Clip();
    player->Play();
    EXPECT_FALSE(player->isPrepared()); // the worker opens the file; this frame goes on
    ASSERT_GE(host.FrameUntil([&] { return player->isPlaying(); }), 0);
    EXPECT_EQ(player->width(), 160);
    EXPECT_EQ(player->height(), 90);
    EXPECT_NEAR(player->length(), 2.0, 0.1);
    EXPECT_EQ(player->frame(), 1);

    // 160 × 90 fitted into 720 × 1280: 720 × 405, centred, black above and below.
    ExpectNear(Pixel(400, 640), {0, 200, 40, 255});
    ExpectNear(Pixel(60, 640), {255, 255, 255, 255});
    // The picture covers rows 437.5 to 842.5, since (1280 − 405) / 2 = 437.5, so y = 640 lies
    // inside it while 200 and 1100 fall in the bars.
    ExpectNear(Pixel(400, 200), {0, 0, 0, 255}, 2);
    ExpectNear(Pixel(400, 1100), {0, 0, 0, 255}, 2);

    ASSERT_TRUE(player->audioSource());
    EXPECT_TRUE(player->audioSource()->isPlaying());
    EXPECT_NEAR(player->audioSource()->clip->length(), 2.0f, 0.1f);

    // Later pictures follow once the worker has had wall time for them.
    ASSERT_GE(host.FrameUntil([&] { return player->frame() > 1; }), 0);
    const double t0 = player->time();
    // Keeps the next steps on the right side of the end: t0 + 1.0 stays below 1.8 s, before the
    // two-second clip is over, and 1.2 s more takes it past 2.2 s.
    ASSERT_LT(t0, 0.8);

    // The clock never waits on the decoder: on the virtual clock the end comes at the clip's length.
    host.AdvanceReal(1.0);
    EXPECT_NEAR(player->time(), t0 + 1.0, 0.05);
    EXPECT_TRUE(player->isPlaying());
    host.AdvanceReal(1.2);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(errors.empty());
}

TEST_F(VideoFixture, PauseHoldsTheClockAndTheSoundMuteSwitchKeepsAcrossPlays) {
    player->url = Clip();
    // Set before the clip is opened, so the switch has to be carried over to the audio source that
    // playback uses.
    player->SetDirectAudioMute(0, true);
    player->Play();
    ASSERT_GE(host.FrameUntil([&] { return player->isPlaying(); }), 0);
    ASSERT_TRUE(player->audioSource());
    EXPECT_TRUE(player->GetDirectAudioMute(0));
    EXPECT_EQ(player->audioSource()->volume(), 0.0f);
    player->SetDirectAudioMute(0, false);
    EXPECT_EQ(player->audioSource()->volume(), 1.0f);

    host.AdvanceReal(0.5);
    player->Pause();
    const double at = player->time();
    host.AdvanceReal(1.0);
    // Compared exactly, because a paused clock may not move at all; the tolerance further down is
    // for running playback.
    EXPECT_EQ(player->time(), at);
    EXPECT_FALSE(player->audioSource()->isPlaying());
    player->Play();
    host.AdvanceReal(0.5);
    EXPECT_NEAR(player->time(), at + 0.5, 0.05);
    EXPECT_TRUE(player->audioSource()->isPlaying());

    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->time(), 0);
    // Long enough for the whole clip, so an end still pending after Stop would be counted here.
    host.AdvanceReal(2.0);
    EXPECT_EQ(ends, 0);
}

TEST_F(VideoFixture, AClipWithoutSoundPlaysSilently) {
    player->url = Clip({.seconds = 1, .withSound = false});
    player->Play();
    ASSERT_GE(host.FrameUntil([&] { return player->isPlaying(); }), 0);
    EXPECT_EQ(player->audioSource(), nullptr);
    host.AdvanceReal(1.1);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoFixture, LoopingRestartsFromTheStart) {
    player->url = Clip({.seconds = 0.5});
    player->isLooping = true;
    player->Play();
    // Each pass raises loopPointReached, so two ends mean two wraps; asking for isPlaying in the
    // same frame rules out a player that stopped at the end.
    ASSERT_GE(host.FrameUntil([&] { return ends == 2 && player->isPlaying(); }), 0);
    EXPECT_LT(player->time(), 0.5);
}

TEST_F(VideoFixture, FilesThatAreNotVideosReportAnErrorAndStop) {
    const auto junk = host.persistentDir() / "junk.mp4";
    std::filesystem::create_directories(junk.parent_path());
    std::ofstream(junk) << std::string(4096, 'x');
    auto truncated = LorqTest::TestVideoBytes();
    truncated.resize(300);
    const auto cut = host.persistentDir() / "cut.mp4";
    // The temporary stream closes at the end of the statement, so all 300 bytes are written before
    // the player opens the file.
    std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(truncated.data()), 300);

    // One player takes all three paths in turn, so a failed open must not keep it from trying the
    // next url.
    for (const auto& path : {host.persistentDir() / "missing.mp4", junk, cut}) {
        SCOPED_TRACE(path.string());
        errors.clear();
        player->url = path.string();
        player->Play();
        ASSERT_GE(host.FrameUntil([&] { return !errors.empty(); }), 0);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_FALSE(player->isPrepared());
        EXPECT_TRUE(host.LogContains("VideoPlayer: "));
    }
    EXPECT_EQ(ends, 0);
}
