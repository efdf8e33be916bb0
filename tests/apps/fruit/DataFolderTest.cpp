// One game per data folder, and a run that cannot keep the player's progress says so.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/TestFiles.h"

#if defined(LORQ_FRUIT_PATH)

namespace {

namespace fs = std::filesystem;
using LorqTest::ReadFile;

struct Result {
    int status = -1;
    std::string output; // stdout and stderr
};

int CountOf(const std::string& pText, const std::string& pPart) {
    int n = 0;
    for (auto at = pText.find(pPart); at != std::string::npos; at = pText.find(pPart, at + 1)) ++n;
    return n;
}

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "fruit-folder-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
        mData = mDir / "data";
    }
    void TearDown() override { fs::remove_all(mDir); }

    // The game headless on the test's data folder; its output goes to a pipe (a file size limit
    // does not touch a pipe) that Finish reads. pFileSizeLimit > 0 fills the disk at that size.
    pid_t Start(std::vector<std::string> pArgs, long pFileSizeLimit = 0) {
        pArgs.insert(pArgs.begin(), {LORQ_FRUIT_PATH, "--headless", "--data-dir", mData.string()});
        int fds[2];
        if (::pipe(fds) != 0) return -1;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::dup2(fds[1], 1);
            ::dup2(fds[1], 2);
            ::close(fds[0]);
            if (pFileSizeLimit > 0) {
                // Writes past the limit fail with EFBIG, as on a full disk.
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{static_cast<rlim_t>(pFileSizeLimit), static_cast<rlim_t>(pFileSizeLimit)};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            std::vector<char*> argv;
            for (std::string& a : pArgs) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        mOutput[pid] = fds[0];
        return pid;
    }
    Result Finish(pid_t pPid) {
        Result r;
        char buf[4096];
        for (ssize_t n; (n = ::read(mOutput[pPid], buf, sizeof buf)) > 0;) r.output.append(buf, static_cast<std::size_t>(n));
        ::close(mOutput[pPid]);
        int raw = 0;
        ::waitpid(pPid, &raw, 0);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return r;
    }
    Result Run(std::vector<std::string> pArgs, long pFileSizeLimit = 0) { return Finish(Start(std::move(pArgs), pFileSizeLimit)); }

    fs::path mDir, mData;
    std::map<pid_t, int> mOutput;
};

} // namespace

TEST_F(DataFolderTest, ASecondGameOnAFolderInUseStopsWithOneLineAndAKillLeavesNoLock) {
    const pid_t first = Start({"--frames", "0"});
    // Up once its lock file names it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadFile(mData / ".lock") != std::to_string(first) + "\n" && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // waits for another process
    Result second = Run({"--frames", "30"});
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.output,
              "fruit: the data folder " + mData.string() + " is in use by another game (process " + std::to_string(first) +
                  "); one game per data folder\n");
    ::kill(first, SIGKILL);
    Finish(first);
    Result third = Run({"--frames", "30"});
    EXPECT_EQ(third.status, 0) << third.output;
    EXPECT_NE(third.output.find("map \"main\" loaded"), std::string::npos) << third.output;
}

TEST_F(DataFolderTest, TempFilesOfAKilledRunAreRemovedAtStartUp) {
    fs::create_directories(mData / "ilcache");
    std::ofstream(mData / "ilcache" / "oir_lkl2.jss.tmp") << "{\"half";
    std::ofstream(mData / "prefs.json.tmp") << "{";
    std::ofstream(mData / "notes.txt") << "mine";
    Result r = Run({"--frames", "30"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(fs::exists(mData / "ilcache" / "oir_lkl2.jss.tmp"));
    EXPECT_FALSE(fs::exists(mData / "prefs.json.tmp"));
    EXPECT_TRUE(fs::exists(mData / "notes.txt"));
    EXPECT_NE(r.output.find("fruit: removed " + (mData / "ilcache" / "oir_lkl2.jss.tmp").string()), std::string::npos) << r.output;
}

// A full disk, or a save folder that cannot be written: one line per file for the whole run
// (not one per save check), and the exit status says the progress is lost.
TEST_F(DataFolderTest, ProgressThatCannotBeSavedIsOneLineAndTheExitStatus) {
    struct Case {
        const char* name;
        long fileSizeLimit;
        bool saveFolderIsAFile;
    };
    for (const Case& c : {Case{"disk full", 64, false}, Case{"save folder unusable", 0, true}}) {
        fs::remove_all(mData);
        fs::create_directories(mData);
        if (c.saveFolderIsAFile) std::ofstream(mData / "ilcache") << "not a folder";
        // 30 game-seconds: six save checks.
        Result r = Run({"--frames", "1800"}, c.fileSizeLimit);
        EXPECT_EQ(r.status, 3) << c.name << ": " << r.output;
        EXPECT_EQ(CountOf(r.output, "oir_lkl2.jss"), 2) << c.name << ": the episode's line and the closing line: " << r.output;
        EXPECT_EQ(CountOf(r.output, "fruit: progress could not be saved in " + mData.string()), 1) << c.name << ": " << r.output;
        EXPECT_LE(CountOf(r.output, "\n"), 20) << c.name << ": " << r.output;
    }
}

#endif
