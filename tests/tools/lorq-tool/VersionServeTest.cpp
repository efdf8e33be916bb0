/*
 * Drives the tool's version, serve and update commands as real processes and checks exit codes,
 * printed text and files on disk. Bundles are written to the res subfolder of a temporary folder
 * that each test gets for itself. Commands that end go through a shell and are waited for, while
 * the server stays up as a forked child whose stdout reaches the test through a pipe. The base URL
 * read from that pipe is what the HTTP client, or a second tool process, connects to. Order
 * matters in the update test: bundles first, then the version file built from them, then the
 * server, then the update.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <span>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/crypto/Digest.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "framework/resources/LoadHelper.h"
#include "framework/update/VersionFile.h"
#include "support/TestHost.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary; a file that cannot be opened gives an empty string, not an
// error.
std::string Slurp(const fs::path& pPath) {
    std::ifstream in(pPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class VersionServeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the string must be writable and is
        // copied to mDir only afterwards.
        std::string tmpl = (fs::temp_directory_path() / "lorq-version-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
        fs::create_directories(mDir / "res");
    }
    void TearDown() override {
        // The child is stopped before the folder it serves is deleted.
        StopServe();
        fs::remove_all(mDir);
    }

    // Blocks until the tool ends, so it suits only commands that finish by themselves. Returns the
    // exit code, or -1 if the shell did not exit normally. Both output files are overwritten on
    // each call, so mOut and mErr describe the latest run only. Arguments reach the shell as they
    // are, so the caller quotes paths.
    int Run(const std::string& pArgs) {
        std::string cmd = "LORQ_KEYS_FILE='" + (mDir / "none.json").string() + "' '" LORQ_TOOL_PATH "' " + pArgs + " >'" +
            (mDir / "out").string() + "' 2>'" + (mDir / "err").string() + "'";
        int raw = std::system(cmd.c_str());
        mOut = Slurp(mDir / "out");
        mErr = Slurp(mDir / "err");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    // Stores the bytes under the bundle name derived from the path and returns that name without
    // ".mn". The version map is looked up by this bare name, while file paths and URLs need the
    // extension added.
    std::string PutBundle(const std::string& pPath, const std::string& pBytes) {
        const std::string name = Lorq::LoadHelper::PathToAbName(pPath);
        std::ofstream(mDir / "res" / (name + ".mn"), std::ios::binary) << pBytes;
        return name;
    }

    // Starts "lorq-tool serve <dir> --port 0" and returns its base URL; the child dies in TearDown.
    std::string StartServe(const fs::path& pDir) {
        int pipeFd[2];
        if (::pipe(pipeFd) != 0) return "";
        // Port 0 lets the system pick a free port, so the real number is known only from the
        // banner the child prints.
        mServePid = ::fork();
        if (mServePid == 0) {
            ::dup2(pipeFd[1], STDOUT_FILENO);
            ::close(pipeFd[0]);
            // The named string keeps the characters alive for the pointer handed to execl.
            const std::string dir = pDir.string();
            ::execl(LORQ_TOOL_PATH, LORQ_TOOL_PATH, "serve", dir.c_str(), "--port", "0", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFd[1]);
        // The parent has closed its write end by now, so if the child dies early the read below
        // meets end of file instead of waiting forever.
        mServeOut = ::fdopen(pipeFd[0], "r");
        const std::string banner = NextServeLine();
        const auto at = banner.find("http://127.0.0.1:");
        if (at == std::string::npos) return "";
        return "http://127.0.0.1:" + std::to_string(std::stoi(banner.substr(at + 17)));
    }
    // Waits for a line with no time limit while the server is alive. The line keeps its newline;
    // end of file or no open pipe gives an empty string.
    std::string NextServeLine() {
        char line[512] = {};
        return mServeOut && std::fgets(line, sizeof line, mServeOut) ? line : "";
    }
    void StopServe() {
        // The test for a positive pid matters: kill with 0 or -1 would signal a whole group of
        // processes, and -1 is what a failed fork leaves here. Resetting the pid and the stream
        // makes a second call do nothing.
        if (mServePid > 0) {
            ::kill(mServePid, SIGTERM);
            int status = 0;
            ::waitpid(mServePid, &status, 0);
            mServePid = 0;
        }
        if (mServeOut) std::fclose(mServeOut);
        mServeOut = nullptr;
    }

    fs::path mDir;
    std::string mOut, mErr;
    // Zero means no server is running.
    pid_t mServePid = 0;
    // Read end of the server's stdout; its stderr is not captured.
    FILE* mServeOut = nullptr;
};

} // namespace

TEST_F(VersionServeTest, VersionBuildListsEveryBundleAndShowReadsItBack) {
    LorqTest::TestHost host;
    const std::string a = PutBundle("ui/a", "alpha"), b = PutBundle("ui/b", std::string(1000, 'b'));
    std::ofstream(mDir / "res" / "notes.txt") << "not a bundle";
    // The output lies in the scanned folder itself, so the second build meets the file written by
    // the first.
    const fs::path out = mDir / "res" / Lorq::VersionFile::versionNameWithExt();
    ASSERT_EQ(Run("version build '" + (mDir / "res").string() + "' '" + out.string() + "'"), 0) << mErr;
    // Built twice over the same folder: the version file itself is not listed.
    ASSERT_EQ(Run("version build '" + (mDir / "res").string() + "' '" + out.string() + "'"), 0) << mErr;

    Lorq::VersionFile::VersionMap entries;
    EXPECT_EQ(Lorq::VersionFile::ParseBytes(Slurp(out), entries), 0);
    // Two entries, so neither notes.txt nor the version file was counted.
    ASSERT_EQ(entries.Count(), 2);
    EXPECT_EQ(entries.Find(a)->md5Value, Eng::Digest::ToHex(Eng::Digest::Md5File(mDir / "res" / (a + ".mn"))));
    EXPECT_EQ(entries.Find(b)->size, 1000);

    ASSERT_EQ(Run("version show '" + out.string() + "'"), 0) << mErr;
    // 5 is the length of "alpha"; with the 1000 bytes of the other bundle the total is 1005.
    EXPECT_NE(mOut.find(a + "  " + entries.Find(a)->md5Value + "  5\n"), std::string::npos) << mOut;
    EXPECT_NE(mOut.find("2 entries, 1005 bytes"), std::string::npos) << mOut;
}

TEST_F(VersionServeTest, BadInputFailsWithOneClearLine) {
    struct Case {
        const char* name;
        std::string args;
        const char* error;
    };
    std::ofstream(mDir / "garbage") << "\x01\x02 not a version file |||\n";
    // Nothing puts a bundle into res in this test, so the folder from SetUp serves as the one
    // without bundles. The serve case must fail at once, or Run would not return.
    const std::vector<Case> cases = {
        {"missing folder", "version build '" + (mDir / "nope").string() + "' '" + (mDir / "v").string() + "'", "not a folder"},
        {"folder without bundles", "version build '" + (mDir / "res").string() + "' '" + (mDir / "v").string() + "'", "no bundle files"},
        {"garbage version file", "version show '" + (mDir / "garbage").string() + "'", "malformed lines skipped"},
        {"missing version file", "version show '" + (mDir / "nope").string() + "'", "cannot read"},
        {"serve a missing folder", "serve '" + (mDir / "nope").string() + "' --port 0", "not a folder"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), 1) << c.name;
        EXPECT_NE(mErr.find(c.error), std::string::npos) << c.name << ": " << mErr;
    }
}

// lorq-tool serve hands out the folder's own files on loopback and nothing outside it.
TEST_F(VersionServeTest, ServeStaysInsideItsFolder) {
    LorqTest::TestHost host;
    const std::string a = PutBundle("ui/a", "alpha");
    std::ofstream(mDir / "secret") << "outside";
    // The link sits inside the served folder but leads to a file outside it, so checking the
    // requested name alone would not be enough.
    fs::create_symlink(mDir / "secret", mDir / "res" / "link");
    fs::create_directories(mDir / "res" / "sub");
    std::ofstream(mDir / "res" / "sub" / "inner") << "nested";

    const std::string base = StartServe(mDir / "res");
    ASSERT_FALSE(base.empty());

    struct Case {
        std::string path;
        long status;
        std::string body;
    };
    // %2f and %2e are the encoded slash and dot, so these paths climb out only once decoded. Files
    // in a subfolder and the folder itself are answered with 404 too. The served bundle comes
    // first because the access line read at the end is the first one printed.
    const std::vector<Case> cases = {
        {"/" + a + ".mn", 200, "alpha"},
        {"/../secret", 404, ""},
        {"/..%2fsecret", 404, ""},
        {"/%2e%2e/secret", 404, ""},
        {"/link", 404, ""},
        {"/sub/inner", 404, ""},
        {"/", 404, ""},
        {"/missing.mn", 404, ""},
    };
    for (const Case& c : cases) {
        auto request = Eng::HttpRequest::Get(base + c.path);
        request->Send();
        // The request advances through Poll, so the loop has to keep calling it; 20000 rounds of
        // 200 microseconds give it at least 4 seconds.
        for (int i = 0; i < 20000 && !request->isDone(); ++i) {
            Eng::HttpClient::Poll();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(request->isDone()) << c.path;
        EXPECT_EQ(request->responseCode(), c.status) << c.path;
        if (c.status == 200) {
            EXPECT_EQ(request->text(), c.body) << c.path;
        }
        // Checked for error replies as well, whose text is otherwise left open.
        EXPECT_EQ(request->text().find("outside"), std::string::npos) << c.path;
    }
    const std::string line = NextServeLine();
    EXPECT_NE(line.find("GET /" + a + ".mn -> 200"), std::string::npos) << line << " (one access line per request)";
}

// A port another server holds is refused with a clear line (no second server sharing it), and a
// port outside 0..65535 is refused before anything listens.
TEST_F(VersionServeTest, ServeRefusesATakenPortAndOneOutOfRange) {
    const std::string base = StartServe(mDir / "res");
    ASSERT_FALSE(base.empty());
    // The last colon in the base URL is the one before the port.
    const std::string port = base.substr(base.rfind(':') + 1);
    EXPECT_EQ(Run("serve '" + (mDir / "res").string() + "' --port " + port), 1);
    EXPECT_NE(mErr.find("cannot listen on 127.0.0.1:" + port + ": the port is already in use"), std::string::npos) << mErr;
    EXPECT_EQ(mOut.find("serving"), std::string::npos) << mOut;
    for (const char* bad : {"70000", "-1"}) {
        EXPECT_NE(Run("serve '" + (mDir / "res").string() + "' --port " + bad), 0) << bad;
        EXPECT_NE(mErr.find("--port"), std::string::npos) << bad << ": " << mErr;
        EXPECT_EQ(mOut.find("serving"), std::string::npos) << mOut;
    }
}

// The hot update tried on one machine: a folder served by lorq-tool serve, lorq-tool update into a
// data folder; the bundle lands in the patch folder, byte for byte.
TEST_F(VersionServeTest, UpdateFetchesServedBundlesIntoThePatchFolder) {
    const std::string a = PutBundle("ui/a", std::string(3000, 'a'));
    // No output path is given here, and the update below still finds the version file through the
    // served folder.
    ASSERT_EQ(Run("version build '" + (mDir / "res").string() + "'"), 0) << mErr;
    const std::string base = StartServe(mDir / "res");
    ASSERT_FALSE(base.empty());
    ASSERT_EQ(Run("update " + base + "/ --data-dir '" + (mDir / "data").string() + "' --timeout 20"), 0) << mErr << mOut;
    EXPECT_EQ(Slurp(mDir / "data" / "res" / (a + ".mn")), std::string(3000, 'a'));
    EXPECT_NE(mOut.find("update finished: switched to 1 bundles"), std::string::npos) << mOut;
    // Real progress: bytes and files (not a terminal here, so whole lines).
    EXPECT_NE(mOut.find("progress 100%  2.93K/ 2.93K  1/1 files"), std::string::npos) << mOut;

    // A served bundle that no longer matches its entry is refused, and the update says it failed.
    std::ofstream(mDir / "res" / (a + ".mn"), std::ios::binary | std::ios::app) << "tampered";
    // A fresh data folder keeps the bundle fetched by the first update out of play. "tampered"
    // adds 8 bytes, so 3008 arrive where the entry says 3000.
    EXPECT_NE(Run("update " + base + "/ --data-dir '" + (mDir / "data2").string() + "' --timeout 20"), 0) << mOut;
    EXPECT_NE(mErr.find("1 of 1 bundles failed"), std::string::npos) << mErr;
    EXPECT_NE(mErr.find("Size Error: " + a + ".mn expected 3000 bytes, received 3008"), std::string::npos) << mErr;
    EXPECT_FALSE(std::filesystem::exists(mDir / "data2" / "res" / (a + ".mn")));
}
