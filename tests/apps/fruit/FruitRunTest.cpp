#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "framework/resources/AssetSubType.h"
#include "framework/resources/LoadHelper.h"
#include "support/TestFiles.h"

#if defined(LORQ_FRUIT_PATH) && defined(LORQ_BUILT_STREAMING_DIR)

namespace {

namespace fs = std::filesystem;

using LorqTest::ReadFile;

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built game headless with its own data folder; stdout and stderr go to files.
class FruitRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "fruit-run-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
    }
    void TearDown() override { fs::remove_all(mDir); }

    pid_t Start(std::vector<std::string> pArgs) {
        pArgs.insert(pArgs.begin(), {"--data-dir", (mDir / "data").string()});
        if (!mWindowed) pArgs.insert(pArgs.begin(), "--headless");
        pArgs.insert(pArgs.begin(), LORQ_FRUIT_PATH);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("SDL_VIDEODRIVER", mVideoDriver.c_str(), 1);
            if (mNoDisplay) {
                ::unsetenv("DISPLAY");
                ::unsetenv("WAYLAND_DISPLAY");
            }
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::unsetenv("LORQ_KEYS_FILE");
            const int out = ::open((mDir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open((mDir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(err, 2);
            std::vector<char*> argv;
            for (std::string& a : pArgs) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return pid;
    }
    // Waits for the game to end, killing it after pSeconds (a game that would run for ever).
    Result Finish(pid_t pPid, int pSeconds = 0) {
        int raw = 0;
        if (pSeconds <= 0) {
            ::waitpid(pPid, &raw, 0);
        } else {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(pSeconds);
            while (::waitpid(pPid, &raw, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    ::kill(pPid, SIGKILL);
                    ::waitpid(pPid, &raw, 0);
                    ADD_FAILURE() << "the game was still running after " << pSeconds << " s";
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10)); // waits for another process, not for time to pass
            }
        }
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(mDir / "out"), ReadFile(mDir / "err")};
    }
    Result Run(std::vector<std::string> pArgs) { return Finish(Start(std::move(pArgs))); }

    // A copy of the built bundles the test may damage.
    fs::path CopyOfBuiltBundles() {
        fs::copy(LORQ_BUILT_STREAMING_DIR, mDir / "streaming", fs::copy_options::recursive);
        return mDir / "streaming";
    }

    // The bytes a file starts with.
    static std::string Head(const fs::path& pFile, std::size_t pCount) { return ReadFile(pFile).substr(0, pCount); }

    // A copy of the built bundles whose map fails its checksum.
    fs::path BundlesWithABrokenMap() {
        const fs::path streaming = CopyOfBuiltBundles();
        const fs::path map = streaming / "res" / Lorq::LoadHelper::GetAbFullName(Lorq::AssetSubType::Map, "main");
        std::string bytes = ReadFile(map);
        EXPECT_FALSE(bytes.empty()) << map;
        if (!bytes.empty()) bytes.back() ^= 0x20;
        std::ofstream(map, std::ios::binary | std::ios::trunc) << bytes;
        return streaming;
    }

    fs::path mDir;
    bool mWindowed = false; // without --headless
    std::string mVideoDriver = "dummy";
    bool mNoDisplay = false;
};

// The start-up hook runs the kit: the board's facts are worked out, stored, and read back by
// the next start; a frame limit ends the run as a quit does, so the leave time is stored too.
TEST_F(FruitRunTest, FirstAndSecondStartStoreAndReadTheBoardsFacts) {
    Result first = Run({"--frames", "30"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("board: player new, day new, login day 1, install code 1"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("fruit: 30 frames"), std::string::npos) << first.out;
    const std::string prefs = ReadFile(mDir / "data" / "prefs.json");
    for (const char* key : {"game_new_player_code", "player_last_day_recode", "game_install_code", "tovlin_kit_last_leave_time"})
        EXPECT_NE(prefs.find(key), std::string::npos) << key << " in " << prefs;

    Result second = Run({"--frames", "30"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.out.find("board: player returning, day same, login day 0, install code 1"), std::string::npos) << second.out;
}

// A start that fails says why and exits non-zero; flag errors are one short line naming the flag.
TEST_F(FruitRunTest, FailedStartsAndBadFlagsExitNonZero) {
    Result version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("fruit ") && version.out.find('\n') == version.out.size() - 1) << version.out;

    struct Flag {
        const char* value;
        const char* says;
    };
    for (const char* flag : {"--rounds", "--frames", "--seed"})
        for (const Flag& f : {Flag{"-1", "is not in the range"}, Flag{"abc", "\"abc\" is not a number"},
                              Flag{"2.5", "is not a whole number"}, Flag{"99999999999999999999999", "is not in the range"}}) {
            Result r = Run({flag, f.value});
            EXPECT_NE(r.status, 0) << flag << " " << f.value;
            EXPECT_NE(r.err.find(flag), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(f.says), std::string::npos) << flag << " " << f.value << ": " << r.err;
            EXPECT_LT(r.err.size(), 300u) << r.err;
        }
    Result zeroRounds = Run({"--rounds", "0"});
    EXPECT_NE(zeroRounds.status, 0);
    EXPECT_NE(zeroRounds.err.find("0 is not in the range 1 to 100000"), std::string::npos) << zeroRounds.err;
    Result badEvery = Run({"--screenshot-every", "5x", (mDir / "shots").string()});
    EXPECT_NE(badEvery.status, 0);
    EXPECT_NE(badEvery.err.find("\"5x\" is not a number"), std::string::npos) << badEvery.err;
    Result gif = Run({"--frames", "3", "--screenshot", (mDir / "shot.gif").string()});
    EXPECT_NE(gif.status, 0);
    EXPECT_NE(gif.err.find("end it in .png, .jpg or .jpeg"), std::string::npos) << gif.err;
    EXPECT_FALSE(fs::exists(mDir / "data")) << "refused before the game started";

    Result missing = Run({"--streaming-dir", (mDir / "nowhere").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find((mDir / "nowhere" / "res").string() + " is missing"), std::string::npos) << missing.err;
}

// A map bundle whose scene fails its checksum ends the start, with or without a frame limit:
// the summary says so and the exit code too, and the game does not run on without its field.
TEST_F(FruitRunTest, AMapThatDoesNotLoadEndsTheStart) {
    const fs::path streaming = BundlesWithABrokenMap();
    for (const char* frames : {"30", "0"}) {
        Result broken = Finish(Start({"--frames", frames, "--streaming-dir", streaming.string()}), 60);
        EXPECT_EQ(broken.status, 1) << frames;
        EXPECT_NE(broken.out.find("map \"main\" not loaded"), std::string::npos) << broken.out;
        EXPECT_NE(broken.err.find("fails its checksum"), std::string::npos) << broken.err;
        EXPECT_NE(broken.err.find("fruit: the map \"main\" did not load ("), std::string::npos) << broken.err;
        const long long ran = std::atoll(broken.out.substr(broken.out.find("fruit: ", broken.out.find("board:")) + 7).c_str());
        EXPECT_GT(ran, 0) << broken.out;
        EXPECT_LT(ran, 30) << "it stops once the load has failed: " << broken.out;
    }
}

// In a window (SDL's dummy video) a map that does not load ends the game as it does headless,
// instead of a black window for ever.
TEST_F(FruitRunTest, AWindowWhoseMapDoesNotLoadCloses) {
    mWindowed = true;
    Result broken = Finish(Start({"--streaming-dir", BundlesWithABrokenMap().string()}), 60);
    if (broken.err.find("no window could be opened") != std::string::npos)
        GTEST_SKIP() << "no window on SDL's dummy driver: " << broken.err;
    EXPECT_EQ(broken.status, 1) << broken.err;
    EXPECT_NE(broken.err.find("fruit: the map \"main\" did not load"), std::string::npos) << broken.err;
}

// Without a display and without --headless: no invisible game, but a line that says what to do.
TEST_F(FruitRunTest, NoDisplaySuggestsHeadless) {
    mWindowed = true;
    mVideoDriver = "x11";
    mNoDisplay = true;
    Result r = Finish(Start({"--frames", "30"}), 60);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("fruit: no display to open a window on"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("run with --headless"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_FALSE(fs::exists(mDir / "data")) << "nothing started";
}

// A frame limit reached before the map has loaded is no failed start: the summary says where
// the load stood, and the run exits 0.
TEST_F(FruitRunTest, AFrameLimitDuringTheLoadIsNoFailure) {
    for (const char* frames : {"1", "2", "3"}) {
        Result r = Run({"--frames", frames});
        EXPECT_EQ(r.status, 0) << frames << ": " << r.out << r.err;
        const bool said = r.out.find("map \"main\" still loading when the frame limit was reached") != std::string::npos ||
            r.out.find("map \"main\" loaded") != std::string::npos;
        EXPECT_TRUE(said) << frames << ": " << r.out;
        if (std::string(frames) == "1") {
            EXPECT_NE(r.out.find("still loading"), std::string::npos) << r.out;
        }
        EXPECT_EQ(r.err.find("did not load"), std::string::npos) << r.err;
    }
}

// --screenshot writes the image kind its extension names.
TEST_F(FruitRunTest, ScreenshotsAreWrittenAsTheirExtensionSays) {
    struct Case {
        const char* file;
        std::string magic;
    };
    for (const Case& c : {Case{"shot.png", "\x89PNG"}, Case{"shot.jpg", "\xFF\xD8\xFF"}, Case{"shot.JPEG", "\xFF\xD8\xFF"}}) {
        Result r = Run({"--frames", "40", "--screenshot", (mDir / c.file).string()});
        ASSERT_EQ(r.status, 0) << c.file << ": " << r.err;
        EXPECT_EQ(Head(mDir / c.file, c.magic.size()), c.magic) << c.file;
    }
}

// SIGTERM (and SIGINT) end "run until quit" as a quit: summary printed, leave time stored.
TEST_F(FruitRunTest, TerminationIsAQuit) {
    const pid_t pid = Start({"--frames", "0"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadFile(mDir / "out").find("board:") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10)); // waits for another process, not for time to pass
    ::kill(pid, SIGTERM);
    Result r = Finish(pid);
    ASSERT_NE(r.status, -1) << "ended by the signal, not by a quit";
    EXPECT_NE(r.out.find(" frames, "), std::string::npos) << r.out;
    // However far the map got, a quit is no failed start; the summary says where the load stood.
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.out.find("map \"main\" loaded") != std::string::npos ||
                r.out.find("map \"main\" still loading when the quit came") != std::string::npos)
        << r.out;
    EXPECT_NE(ReadFile(mDir / "data" / "prefs.json").find("tovlin_kit_last_leave_time"), std::string::npos);
}

} // namespace

#endif
