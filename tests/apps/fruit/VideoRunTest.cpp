// Recordings end to end: the built fruit binary, headless, writing a video of what it draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/wait.h>

#include "support/TestFiles.h"
#include "support/TestVideo.h"

#if defined(LORQ_FRUIT_PATH)

namespace {

namespace fs = std::filesystem;

class VideoRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "fruit-video-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
        fs::create_directory(mDir / "out");
    }
    void TearDown() override { fs::remove_all(mDir); }

    int Run(const std::string& pArgs, const std::string& pData, const std::string& pProgram = LORQ_FRUIT_PATH) {
        const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + pProgram + " --data-dir " + (mDir / pData).string() + " " +
            pArgs + " >" + (mDir / "stdout").string() + " 2>" + (mDir / "stderr").string();
        const int raw = std::system(cmd.c_str());
        mOut = LorqTest::ReadFile(mDir / "stdout");
        mErr = LorqTest::ReadFile(mDir / "stderr");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string Out(const char* pName) const { return (mDir / "out" / pName).string(); }
    std::size_t FilesInOut() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(mDir / "out"), {})); }

    fs::path mDir;
    std::string mOut, mErr;
};

// Four seconds of the bot's play: 30 pictures a second of the virtual clock at the screen's size,
// each drawn anew (the field moves), with the game's sound over the same length. Recording
// changes nothing of the game (the last frame is the same without it) and the same run writes
// the same bytes.
TEST_F(VideoRunTest, AShortAutoplayRunDecodesToItsFramesSizeAndSound) {
    // The frame limit cuts the bot's rounds short, which a run of autoplay counts as a failure (1).
    const std::string run = "--headless --autoplay --seed 3 --frames 240 ";
    ASSERT_EQ(Run(run + "--video " + Out("a.mp4") + " --screenshot " + Out("a.png"), "a"), 1) << mErr;
    EXPECT_NE(mErr.find("fruit: autoplay finished 0 of 3 rounds in 240 frames"), std::string::npos) << mErr;
    EXPECT_NE(mOut.find("fruit: video " + Out("a.mp4") + ": 120 frames, 4.0 s at 30 fps, 720 x 1280, h264 (libx264), aac"),
              std::string::npos)
        << mOut;
    const LorqTest::DecodedVideo video = LorqTest::DecodeVideo(Out("a.mp4"));
    ASSERT_EQ(video.error, "");
    EXPECT_EQ(video.width, 720);
    EXPECT_EQ(video.height, 1280);
    EXPECT_DOUBLE_EQ(video.fps, 30);
    EXPECT_EQ(video.hashes.size(), 120u);
    EXPECT_GT(std::set<std::uint64_t>(video.hashes.begin(), video.hashes.end()).size(), 20u) << "the pictures hardly change";
    EXPECT_TRUE(video.hasSound);
    EXPECT_NEAR(static_cast<double>(video.soundSamples), 4.0 * 44100, 2048);
    EXPECT_GT(video.soundPeak, 1000) << "the game's sound is missing";

    ASSERT_EQ(Run(run + "--screenshot " + Out("b.png"), "b"), 1) << mErr;
    EXPECT_TRUE(LorqTest::ReadFile(Out("a.png")) == LorqTest::ReadFile(Out("b.png"))) << "recording changed the game";
    ASSERT_EQ(Run(run + "--video " + Out("c.mp4"), "c"), 1) << mErr;
    EXPECT_TRUE(LorqTest::ReadFile(Out("a.mp4")) == LorqTest::ReadFile(Out("c.mp4"))) << "one run, two different videos";
    EXPECT_EQ(FilesInOut(), 4u) << "no temporary file is left";
}

// What cannot be recorded is refused before the game runs, with a line saying why and no file.
TEST_F(VideoRunTest, WhatCannotBeRecordedIsRefusedWithoutAFile) {
    const struct {
        std::string args;
        const char* why;
    } cases[] = {
        {"--headless --video " + Out("clip.avi"), "names no video kind this writes: end it in .mp4"},
        {"--headless --video " + Out("missing/clip.mp4"), "fruit: cannot record the video"},
        {"--video " + Out("clip.mp4"), "fruit: --video records headless runs; add --headless"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(Run(c.args + " --frames 30", "data"), 0) << c.args;
        EXPECT_NE(mErr.find(c.why), std::string::npos) << c.args << "\n" << mErr;
        EXPECT_EQ(mOut.find("frames,"), std::string::npos) << c.args << ": the game ran\n" << mOut;
    }
    EXPECT_EQ(FilesInOut(), 0u);
}

// A copy of the program with no video module beside it (nor installed, nor on the loader's path):
// it plays as ever, and a recording is refused with the reason and no file.
TEST_F(VideoRunTest, WithoutTheVideoModuleTheGamePlaysAndARecordingIsRefused) {
    fs::create_directory(mDir / "bin");
    const fs::path program = mDir / "bin" / "fruit";
    fs::copy_file(LORQ_FRUIT_PATH, program);
    const std::string run = "--streaming-dir " + std::string(LORQ_BUILT_STREAMING_DIR) + " --headless --autoplay --seed 3 --frames 30";
    const std::string copy = "env -u LD_LIBRARY_PATH " + program.string();

    EXPECT_EQ(Run(run, "a", copy), 1) << mErr;
    EXPECT_NE(mErr.find("fruit: autoplay finished 0 of 3 rounds in 30 frames"), std::string::npos) << mErr;

    EXPECT_NE(Run(run + " --video " + Out("clip.mp4"), "b", copy), 0);
    EXPECT_NE(mErr.find("fruit: cannot record the video " + Out("clip.mp4") + ": video encoding is unavailable: "), std::string::npos)
        << mErr;
    EXPECT_EQ(mOut.find("frames,"), std::string::npos) << "the game ran\n" << mOut;
    EXPECT_EQ(FilesInOut(), 0u);
}

} // namespace

#endif
