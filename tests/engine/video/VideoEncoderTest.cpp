#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixdown.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/video/VideoEncoder.h"
#include "support/AllocationCounter.h"
#include "support/EngineHost.h"
#include "support/TestFiles.h"
#include "support/TestVideo.h"
#include "support/TestWav.h"

using Eng::VideoEncoder;
namespace fs = std::filesystem;

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};
// Colours whose channels a swapped or mis-ranged conversion would give away.
constexpr Rgb kColours[] = {{230, 30, 30}, {30, 200, 40}, {40, 60, 220}, {250, 250, 250}, {10, 10, 10}, {240, 180, 20}};

class VideoEncoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "video-encoder-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
    }
    void TearDown() override { fs::remove_all(mDir); }

    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(mDir)) names.push_back(entry.path().filename().string());
        return names;
    }

    // pPictures frames of pWidth × pHeight, each one colour of kColours in turn (or noise), with
    // a tone of one picture's length before each picture.
    static bool Record(VideoEncoder& pEncoder, const fs::path& pPath, int pPictures, int pWidth = 64, int pHeight = 48,
                       bool pNoise = false) {
        if (!pEncoder.Open(pPath, {.width = pWidth, .height = pHeight, .fps = 30, .sound = true})) return false;
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pWidth) * pHeight * 4);
        std::vector<std::int16_t> tone(VideoEncoder::kSoundRate / 30 * 2);
        std::mt19937 noise(7);
        for (int i = 0; i < pPictures; ++i) {
            const Rgb c = kColours[i % std::size(kColours)];
            for (std::size_t p = 0; p < rgba.size(); p += 4) {
                const std::uint8_t n = pNoise ? static_cast<std::uint8_t>(noise()) : 0;
                rgba[p] = c.r ^ n;
                rgba[p + 1] = c.g ^ n;
                rgba[p + 2] = c.b ^ n;
                rgba[p + 3] = 255;
            }
            for (std::size_t s = 0; s < tone.size(); s += 2)
                tone[s] = tone[s + 1] = static_cast<std::int16_t>(10000 * std::sin(static_cast<double>(i * tone.size() + s) * 0.03));
            pEncoder.AddSound(tone);
            if (!pEncoder.AddPicture(rgba.data(), pWidth * 4)) return false;
        }
        return pEncoder.Finish();
    }

    fs::path mDir;
};

} // namespace

// Pictures come back in order, in their colours (RGBA in, not BGRA; full range in, tagged as
// converted), at the size and rate given, with the sound; the same input writes the same bytes.
TEST_F(VideoEncoderTest, PicturesAndSoundDecodeBackAsTheyWentIn) {
    VideoEncoder encoder;
    ASSERT_TRUE(Record(encoder, mDir / "a.mp4", 12)) << encoder.error();
    EXPECT_NE(encoder.codecs().find("h264"), std::string::npos) << encoder.codecs();
    const LorqTest::DecodedVideo video = LorqTest::DecodeVideo(mDir / "a.mp4", 32, 24);
    ASSERT_EQ(video.error, "");
    EXPECT_EQ(video.width, 64);
    EXPECT_EQ(video.height, 48);
    EXPECT_DOUBLE_EQ(video.fps, 30);
    ASSERT_EQ(video.probes.size(), 12u);
    for (std::size_t i = 0; i < video.probes.size(); ++i) {
        const Rgb want = kColours[i % std::size(kColours)];
        const auto& got = video.probes[i];
        EXPECT_NEAR(got[0], want.r, 8) << "picture " << i;
        EXPECT_NEAR(got[1], want.g, 8) << "picture " << i;
        EXPECT_NEAR(got[2], want.b, 8) << "picture " << i;
    }
    EXPECT_TRUE(video.hasSound);
    EXPECT_EQ(video.soundRate, VideoEncoder::kSoundRate);
    const std::int64_t handed = 12 * VideoEncoder::kSoundRate / 30;
    EXPECT_GE(video.soundSamples, handed);
    EXPECT_LT(video.soundSamples, handed + 2048); // the encoder's last frame, padded
    EXPECT_NEAR(video.soundPeak, 10000, 1500);

    VideoEncoder again;
    ASSERT_TRUE(Record(again, mDir / "b.mp4", 12)) << again.error();
    EXPECT_TRUE(LorqTest::ReadFile(mDir / "a.mp4") == LorqTest::ReadFile(mDir / "b.mp4")) << "two encodings of one input differ";
    EXPECT_EQ(Files().size(), 2u) << "only the two videos, no temporary file";
}

// A name of another kind, a folder that is not there, a folder in the way: Open says why and
// leaves nothing behind; so does a recording abandoned half way. Names are only ever files.
TEST_F(VideoEncoderTest, WhatCannotBeRecordedLeavesNoFile) {
    fs::create_directory(mDir / "taken.mp4");
    std::ofstream(mDir / "clip.avi.tmp") << "someone else's"; // a refused name's neighbour stays
    const struct {
        fs::path path;
        const char* why;
    } cases[] = {
        {mDir / "clip.avi", "end it in .mp4"},
        {mDir / "missing" / "clip.mp4", "No such file or directory"},
        {mDir / "taken.mp4", "is a folder"},
    };
    for (const auto& c : cases) {
        VideoEncoder encoder;
        EXPECT_FALSE(encoder.Open(c.path, {.width = 64, .height = 48})) << c.path;
        EXPECT_NE(encoder.error().find(c.why), std::string::npos) << c.path << ": " << encoder.error();
    }
    VideoEncoder abandoned;
    ASSERT_TRUE(abandoned.Open(mDir / "half.mp4", {.width = 64, .height = 48}));
    std::vector<std::uint8_t> rgba(64 * 48 * 4, 128);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(abandoned.AddPicture(rgba.data(), 64 * 4));
    abandoned.Abandon();
    std::vector<std::string> left = Files();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"clip.avi.tmp", "taken.mp4"}));

    // A name that reads like another libav protocol is a file name all the same.
    const fs::path cwd = fs::current_path();
    fs::current_path(mDir);
    VideoEncoder named;
    const bool recorded = Record(named, "pipe:1.mp4", 2);
    fs::current_path(cwd);
    EXPECT_TRUE(recorded) << named.error();
    EXPECT_TRUE(fs::is_regular_file(mDir / "pipe:1.mp4"));
}

// The disk fills up at any point of a recording (a file size limit in a child process): the
// recording either completes and decodes whole, or fails and leaves no file at all, even for a
// caller that exits the moment it hears of the failure.
TEST_F(VideoEncoderTest, AFullDiskAtAnyPointLeavesTheWholeVideoOrNone) {
    int completed = 0, failed = 0;
    for (rlim_t limit : {0, 500, 4000, 20000, 60000, 120000, 200000, 300000, 400000, 600000, 100000000}) {
        const fs::path path = mDir / ("limit-" + std::to_string(limit) + ".mp4");
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead
            const rlimit size{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &size);
            VideoEncoder encoder;
            ::_exit(Record(encoder, path, 30, 160, 120, true) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "limit " << limit;
        EXPECT_FALSE(fs::exists(path.string() + ".tmp")) << "limit " << limit;
        if (WEXITSTATUS(status) == 0) {
            ++completed;
            EXPECT_EQ(LorqTest::DecodeVideo(path).probes.size(), 30u) << "limit " << limit;
        } else {
            ++failed;
            EXPECT_FALSE(fs::exists(path)) << "limit " << limit;
        }
    }
    EXPECT_GT(failed, 3);
    EXPECT_GT(completed, 0);
}

// A recording's steady state on the frame loop's side: frames run, the mixdown hands over the
// sound of a looping clip, pictures and sound go to the encoder, and nothing is allocated (the
// slots, their sound buffers and the mixdown's are reused; libav's own buffers are its own).
TEST_F(VideoEncoderTest, ARecordingsFramesAllocateNothingOnceRunning) {
    LorqTest::EngineHost host;
    Eng::AudioMixdown mixdown(Eng::PlayerLoop::RealTimeNow());
    Eng::AudioDevice::SetMixdown(&mixdown);
    auto source = Eng::GameObject::Create("speaker")->AddComponent<Eng::AudioSource>();
    source->clip = Eng::AudioClip::Decode("tone", LorqTest::WavBytes(0.3f, Eng::AudioMixdown::kRate));
    source->loop = true;
    source->Play();
    VideoEncoder encoder;
    ASSERT_TRUE(encoder.Open(mDir / "steady.mp4", {.width = 64, .height = 48}));
    std::vector<std::uint8_t> rgba(64 * 48 * 4, 90);
    auto picture = [&] {
        host.Frame(2);
        encoder.AddSound(mixdown.Take());
        return encoder.AddPicture(rgba.data(), 64 * 4);
    };
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(picture());
    LorqTest::AllocationCounter::Start();
    bool recorded = true;
    for (int i = 0; i < 60; ++i) recorded = picture() && recorded;
    const std::int64_t allocations = LorqTest::AllocationCounter::Stop();
    EXPECT_TRUE(recorded);
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(encoder.Finish()) << encoder.error();
    Eng::AudioDevice::SetMixdown(nullptr);
    EXPECT_GT(LorqTest::DecodeVideo(mDir / "steady.mp4").soundPeak, 1000);
}
