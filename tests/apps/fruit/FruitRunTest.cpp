#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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
        pArgs.insert(pArgs.begin(), {LORQ_FRUIT_PATH, "--headless", "--data-dir", (mDir / "data").string()});
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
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
    Result Finish(pid_t pPid) {
        int raw = 0;
        ::waitpid(pPid, &raw, 0);
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(mDir / "out"), ReadFile(mDir / "err")};
    }
    Result Run(std::vector<std::string> pArgs) { return Finish(Start(std::move(pArgs))); }

    // A copy of the built bundles the test may damage.
    fs::path CopyOfBuiltBundles() {
        fs::copy(LORQ_BUILT_STREAMING_DIR, mDir / "streaming", fs::copy_options::recursive);
        return mDir / "streaming";
    }

    fs::path mDir;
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
    EXPECT_EQ(version.out, "fruit " LORQ_VERSION "\n");

    for (const char* flag : {"--rounds", "--frames", "--seed"})
        for (const char* value : {"-1", "abc", "99999999999999999999999"}) {
            if (std::string(flag) == "--rounds" && std::string(value) == "-1") continue;
            Result r = Run({flag, value});
            EXPECT_NE(r.status, 0) << flag << " " << value;
            EXPECT_NE(r.err.find(flag), std::string::npos) << r.err;
            EXPECT_LT(r.err.size(), 300u) << r.err;
        }
    Result zeroRounds = Run({"--rounds", "0"});
    EXPECT_NE(zeroRounds.status, 0);
    EXPECT_LT(zeroRounds.err.size(), 300u) << zeroRounds.err;

    Result missing = Run({"--streaming-dir", (mDir / "nowhere").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find((mDir / "nowhere" / "res").string() + " is missing"), std::string::npos) << missing.err;

    // A map bundle whose scene fails its checksum: the summary says so and the exit code too.
    const fs::path streaming = CopyOfBuiltBundles();
    const fs::path map = streaming / "res" / Lorq::LoadHelper::GetAbFullName(Lorq::AssetSubType::Map, "main");
    ASSERT_TRUE(fs::exists(map)) << map;
    std::string bytes = ReadFile(map);
    bytes.back() ^= 0x20;
    std::ofstream(map, std::ios::binary | std::ios::trunc) << bytes;
    Result broken = Run({"--frames", "30", "--streaming-dir", streaming.string()});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.out.find("map \"main\" not loaded"), std::string::npos) << broken.out;
    EXPECT_NE(broken.err.find("fails its checksum"), std::string::npos) << broken.err;
}

// SIGTERM (and SIGINT) end "run until quit" as a quit: summary printed, leave time stored.
TEST_F(FruitRunTest, TerminationIsAQuit) {
    const pid_t pid = Start({"--frames", "0"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadFile(mDir / "out").find("board:") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // waits for another process, not for time to pass
    ::kill(pid, SIGTERM);
    Result r = Finish(pid);
    ASSERT_NE(r.status, -1) << "ended by the signal, not by a quit";
    EXPECT_NE(r.out.find(" frames, "), std::string::npos) << r.out;
    // However far the map got, the exit code agrees with the summary.
    EXPECT_EQ(r.status, r.out.find("map \"main\" loaded") != std::string::npos ? 0 : 1) << r.out;
    EXPECT_NE(ReadFile(mDir / "data" / "prefs.json").find("tovlin_kit_last_leave_time"), std::string::npos);
}

} // namespace

#endif
