#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <netinet/in.h>
#include <random>
#include <regex>
#include <span>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/crypto/Digest.h"
#include "engine/render/ImageCodec.h"
#include "framework/base/GameConst.h"
#include "framework/resources/AssetSubType.h"
#include "framework/resources/LoadHelper.h"
#include "framework/resources/PatchFolder.h"
#include "framework/update/VersionFile.h"
#include "support/LoopbackServer.h"
#include "support/TestFiles.h"
#include "support/TestHost.h"

#if defined(LORQ_FRUIT_PATH) && defined(LORQ_TOOL_PATH) && defined(LORQ_BUILT_STREAMING_DIR)

namespace {

namespace fs = std::filesystem;

using LorqTest::LoopbackServer;
using LorqTest::ReadFile;

std::string Md5(const std::string& pBytes) {
    return Eng::Digest::ToHex(Eng::Digest::Md5(std::span(reinterpret_cast<const std::uint8_t*>(pBytes.data()), pBytes.size())));
}

struct Outcome {
    int status = -1; // exit code, or -signal
    std::string out, err;
};

// The hot update end to end, on the real binaries: `lorq-tool update` against a loopback server
// that holds a new set of the game's bundles, and a fresh `fruit` start on the data folder.
// The new set is the built set with another 43-byte header in front of every bundle (bytes the
// loader skips), so every file tells which set it belongs to.
class HotUpdateRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "lorq-hotupdate-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
        const fs::path builtRes = fs::path(LORQ_BUILT_STREAMING_DIR) / "res";
        const std::string versionName = Lorq::VersionFile::versionNameWithExt();
        Lorq::VersionFile::VersionMap builtList, newList;
        {
            LorqTest::TestHost host; // the version file's scrambler needs the framework
            Lorq::VersionFile::ParseBytes(ReadFile(builtRes / versionName), builtList);
            for (const auto& [name, entry] : builtList) {
                std::string bytes = ReadFile(builtRes / Lorq::LoadHelper::AbNameWithExtention(name));
                ASSERT_GT(bytes.size(), Lorq::GameConst::kBundleOffset) << name;
                std::fill_n(bytes.begin(), Lorq::GameConst::kBundleOffset, 'N');
                const std::string file = Lorq::LoadHelper::AbNameWithExtention(name);
                mNewSet[file] = bytes;
                mServer.Serve("/cdn/" + file, bytes);
                newList.Add(name, {name, Md5(bytes), static_cast<int>(bytes.size())});
            }
            mServer.Serve("/cdn/" + versionName, Lorq::VersionFile::Format(newList));
        }
        ASSERT_GT(mNewSet.size(), 3u);
    }
    void TearDown() override { fs::remove_all(mDir); }

    fs::path Data() const { return mDir / "data"; }

    // Starts a binary with its output in files; pLimitBytes > 0 caps the size of any file it
    // writes (RLIMIT_FSIZE: writes past it fail with EFBIG, as on a full disk).
    // With a cap, the output goes through a pipe (pOutput), which the cap does not limit.
    pid_t Start(std::vector<std::string> pArgs, rlim_t pLimitBytes = 0, int* pOutput = nullptr) {
        int pipeFds[2] = {-1, -1};
        if (pOutput && ::pipe(pipeFds) != 0) return -1;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::unsetenv("LORQ_KEYS_FILE");
            const int out = pOutput ? pipeFds[1] : ::open((mDir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = pOutput ? pipeFds[1] : ::open((mDir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(err, 2);
            if (pOutput) ::close(pipeFds[0]);
            if (pLimitBytes > 0) {
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{pLimitBytes, pLimitBytes};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            std::vector<char*> argv;
            for (std::string& a : pArgs) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        if (pOutput) {
            ::close(pipeFds[1]);
            *pOutput = pipeFds[0];
        }
        return pid;
    }
    Outcome Finish(pid_t pPid) {
        int raw = 0;
        ::waitpid(pPid, &raw, 0);
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw), ReadFile(mDir / "out"), ReadFile(mDir / "err")};
    }
    pid_t StartUpdate() { return Start({LORQ_TOOL_PATH, "update", mServer.Url("/cdn"), "--data-dir", Data().string(), "--timeout", "60"}); }
    Outcome Update() { return Finish(StartUpdate()); }
    // Stdout and stderr together, read from the pipe until the child closes it.
    Outcome CappedUpdate(rlim_t pLimitBytes) {
        int output = -1;
        const pid_t pid = Start({LORQ_TOOL_PATH, "update", mServer.Url("/cdn"), "--data-dir", Data().string(), "--timeout", "60"},
                                pLimitBytes, &output);
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(output, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        ::close(output);
        int raw = 0;
        ::waitpid(pid, &raw, 0);
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw), text, text};
    }
    Outcome Fruit(std::vector<std::string> pExtra = {}) {
        std::vector<std::string> args = {LORQ_FRUIT_PATH, "--headless", "--frames", "20", "--data-dir", Data().string()};
        args.insert(args.end(), pExtra.begin(), pExtra.end());
        return Finish(Start(args));
    }

    enum class SetState { Old, New, Mixed };
    // Old: no patch bundle at all (the built-in set). New: every bundle of the new set, whole.
    SetState State(std::string& pWhy) const {
        std::map<std::string, std::string> found;
        std::error_code ec;
        for (fs::directory_iterator it(Data() / "res", ec), end; !ec && it != end; it.increment(ec))
            if (Lorq::LoadHelper::IsBundleFileName(it->path().filename().string()))
                found[it->path().filename().string()] = ReadFile(it->path());
        if (found.empty()) return SetState::Old;
        int whole = 0;
        for (const auto& [file, bytes] : mNewSet) {
            auto at = found.find(file);
            if (at != found.end() && at->second == bytes) ++whole;
        }
        if (whole == static_cast<int>(mNewSet.size()) && found.size() == mNewSet.size()) return SetState::New;
        pWhy = std::to_string(found.size()) + " patch bundles, " + std::to_string(whole) + " of " + std::to_string(mNewSet.size()) +
            " new ones whole";
        return SetState::Mixed;
    }
    std::vector<std::string> Staged() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (fs::directory_iterator it(Data() / "restemp", ec), end; !ec && it != end; it.increment(ec))
            names.push_back(it->path().filename().string());
        return names;
    }

    fs::path mDir;
    LoopbackServer mServer;
    std::map<std::string, std::string> mNewSet;
};

// A port nobody listens on now: bound by the system, then let go for the script's server.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

int CountOf(const std::string& pText, const std::string& pWhat) {
    int n = 0;
    for (std::size_t at = pText.find(pWhat); at != std::string::npos; at = pText.find(pWhat, at + 1)) ++n;
    return n;
}

// Kills the updater at random moments across a whole update (the downloads, the staging and the
// switch) and starts the game after each kill: it loads the map on a set that is entirely the old
// one or entirely the new one. scripts/kill-test runs 200 rounds; the suite runs a few.
TEST_F(HotUpdateRunTest, KilledAnywhereTheGameStartsOnTheOldOrTheNewSet) {
    // How long one whole update takes here, to spread the kills over it.
    const auto t0 = std::chrono::steady_clock::now();
    Outcome whole = Update();
    const double span = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_EQ(whole.status, 0) << whole.err;
    std::string why;
    ASSERT_EQ(State(why), SetState::New) << why;
    fs::remove_all(Data());

    const char* roundsText = std::getenv("LORQ_UPDATE_KILL_ROUNDS");
    const int rounds = roundsText ? std::max(1, std::atoi(roundsText)) : 12;
    std::mt19937 rng(20261230);
    int oldSets = 0, newSets = 0, rolledForward = 0;
    for (int round = 0; round < rounds; ++round) {
        fs::remove_all(Data());
        const pid_t pid = StartUpdate();
        // Half the kills anywhere in the update, half in its last part, where the switch runs.
        const double from = round % 2 == 0 ? 0.0 : 0.7 * span;
        const double at = std::uniform_real_distribution<double>(from, 1.05 * span)(rng);
        ::usleep(static_cast<useconds_t>(at * 1e6));
        ::kill(pid, SIGKILL);
        Finish(pid);
        if (fs::exists(Data() / Lorq::PatchFolder::kJournalName)) ++rolledForward;

        Outcome game = Fruit();
        ASSERT_EQ(game.status, 0) << "round " << round << ": " << game.out << game.err;
        EXPECT_NE(game.out.find("map \"main\" loaded"), std::string::npos) << game.out;
        EXPECT_EQ(game.err.find("not found"), std::string::npos) << "round " << round << ": " << game.err;
        EXPECT_TRUE(Staged().empty()) << "the start clears what a killed update staged";
        switch (State(why)) {
            case SetState::Old: ++oldSets; break;
            case SetState::New: ++newSets; break;
            case SetState::Mixed: FAIL() << "round " << round << " (kill at " << at << " s of " << span << " s): mixed set: " << why;
        }
    }
    std::printf(
        "update-kill-test: %d kills over a %.2f s update; the game started on the old set %d times and on the new set %d "
        "times (%d finished by the start from the journal); mixed sets: 0\n",
        rounds, span, oldSets, newSets, rolledForward);
}

// A full disk at several sizes (every file the updater writes is capped, RLIMIT_FSIZE: works
// unprivileged): the update fails with the system's reason, nothing of the new set is used, and
// nothing is left staged; a later update with room switches.
TEST_F(HotUpdateRunTest, AFullDiskLeavesTheOldSetAndSaysWhy) {
    std::size_t largest = 0;
    for (const auto& [file, bytes] : mNewSet) largest = std::max(largest, bytes.size());
    // 1 KiB: the journal itself cannot be written; then bundles up to a size, then all but the largest.
    for (const rlim_t limit : {rlim_t{1024}, rlim_t{20000}, rlim_t{100000}, static_cast<rlim_t>(largest - 1)}) {
        SCOPED_TRACE("files capped at " + std::to_string(limit) + " bytes");
        fs::remove_all(Data());
        Outcome update = CappedUpdate(limit);
        EXPECT_NE(update.status, 0) << update.out;
        EXPECT_NE(update.err.find("File too large"), std::string::npos) << update.err;
        EXPECT_NE(update.err.find("the game keeps its current bundles"), std::string::npos) << update.err;
        std::string why;
        EXPECT_EQ(State(why), SetState::Old) << why;
        EXPECT_TRUE(Staged().empty());
    }
    Outcome roomy = Update();
    ASSERT_EQ(roomy.status, 0) << roomy.err;
    std::string why;
    EXPECT_EQ(State(why), SetState::New) << why;
    Outcome game = Fruit();
    EXPECT_EQ(game.status, 0) << game.err;
}

// A damaged patch bundle (truncated or empty, with or without the set record of an update) is set
// aside once, its set dropped, and the game starts on the built-in bundles; the next update heals.
TEST_F(HotUpdateRunTest, ADamagedPatchBundleIsSetAsideAndTheBuiltInSetUsed) {
    const std::string field = Lorq::LoadHelper::GetAbFullName(Lorq::AssetSubType::Thing, "field");
    struct Case {
        const char* name;
        bool fromUpdate;
        std::size_t keep;
    };
    for (const Case& c : {Case{"2000 bytes of an updated set", true, 2000}, Case{"an empty file put there by hand", false, 0}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Data());
        if (c.fromUpdate) {
            ASSERT_EQ(Update().status, 0);
        }
        fs::create_directories(Data() / "res");
        std::ofstream(Data() / "res" / field, std::ios::binary | std::ios::trunc) << mNewSet.at(field).substr(0, c.keep);

        Outcome game = Fruit();
        EXPECT_EQ(game.status, 0) << game.out << game.err;
        EXPECT_NE(game.out.find("map \"main\" loaded"), std::string::npos) << game.out;
        EXPECT_EQ(CountOf(game.err, "Patch bundle " + field + " cannot be used"), 1) << game.err;
        EXPECT_EQ(game.err.find("not found"), std::string::npos) << game.err;
        std::string why;
        EXPECT_EQ(State(why), SetState::Old) << why;
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(Data() / "res"))
            aside += entry.path().filename().string().starts_with(field + ".corrupt-");
        EXPECT_EQ(aside, 1);
        // The next start is quiet, and the next update fetches the set again.
        Outcome again = Fruit();
        EXPECT_EQ(CountOf(again.err, "cannot be used"), 0) << again.err;
        ASSERT_EQ(Update().status, 0);
        EXPECT_EQ(State(why), SetState::New) << why;
    }
}

// The README's walkthrough, run as it is written, ships a change the game shows.
TEST_F(HotUpdateRunTest, TheReadmeWalkthroughShipsAVisibleChange) {
    const std::string readme = ReadFile(fs::path(LORQ_SOURCE_DIR) / "README.md");
    const auto begin = readme.find("<!-- walkthrough:begin -->");
    const auto end = readme.find("<!-- walkthrough:end -->");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    std::string script = "set -eu\n";
    std::size_t lineStart = readme.find('\n', begin) + 1;
    std::string block = readme.substr(lineStart, end - lineStart);
    for (std::size_t at = 0; at < block.size();) {
        const std::size_t eol = block.find('\n', at);
        std::string line = block.substr(at, eol - at);
        script += (line.starts_with("    ") ? line.substr(4) : line) + "\n";
        at = eol == std::string::npos ? block.size() : eol + 1;
    }
    std::ofstream(mDir / "walkthrough.sh") << script;
    const std::string port = std::to_string(FreePort());
    const fs::path work = mDir / "walk";
    const fs::path buildDir = fs::path(LORQ_TOOL_PATH).parent_path();
    Outcome walk = Finish(Start(
        {"/usr/bin/env", "B=" + buildDir.string(), "T=" + work.string(), "PORT=" + port, "bash", (mDir / "walkthrough.sh").string()}));
    ASSERT_EQ(walk.status, 0) << walk.out << walk.err;
    EXPECT_NE(walk.out.find("update finished: switched to"), std::string::npos) << walk.out;

    // The same frame on the built-in bundles, for comparison.
    Outcome before = Finish(Start({LORQ_FRUIT_PATH, "--headless", "--frames", "60", "--data-dir", (mDir / "plain").string(), "--screenshot",
                                   (mDir / "before.png").string()}));
    ASSERT_EQ(before.status, 0) << before.err;
    Eng::DecodedImage a, b;
    std::string error;
    const std::string pngA = ReadFile(mDir / "before.png"), pngB = ReadFile(work / "after.png");
    ASSERT_TRUE(Eng::ImageCodec::Decode(reinterpret_cast<const std::uint8_t*>(pngA.data()), pngA.size(), a, error)) << error;
    ASSERT_TRUE(Eng::ImageCodec::Decode(reinterpret_cast<const std::uint8_t*>(pngB.data()), pngB.size(), b, error)) << error;
    ASSERT_EQ(a.width, b.width);
    // A backdrop pixel beside the heap: the same place, redder after the update.
    const int x = a.width / 6, y = a.height / 2;
    const auto px = [](const Eng::DecodedImage& pImage, int pX, int pY) {
        return &pImage.rgba[(static_cast<std::size_t>(pY) * pImage.width + pX) * 4];
    };
    const std::uint8_t* pa = px(a, x, y);
    const std::uint8_t* pb = px(b, x, y);
    EXPECT_GT(int(pb[0]) - int(pb[1]), int(pa[0]) - int(pa[1]) + 30)
        << "before rgb " << int(pa[0]) << "," << int(pa[1]) << "," << int(pa[2]) << " after " << int(pb[0]) << "," << int(pb[1]) << ","
        << int(pb[2]);
}

} // namespace

#endif
