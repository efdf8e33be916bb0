#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/TestFiles.h"

#ifdef LORQ_TOOL_PATH

namespace {

namespace fs = std::filesystem;

// What one run left behind; status -1 means that the tool did not exit normally.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built tool through the shell with pInput on stdin; arguments are quoted by the test.
class LorqToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "lorq-tool-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
    }
    void TearDown() override { fs::remove_all(mDir); }

    // pEnv: extra "NAME=value" words for env(1).
    Result Run(const std::string& pArgs, const std::string& pInput = "", const std::string& pEnv = "") {
        std::ofstream(mDir / "in", std::ios::binary) << pInput;
        // Keys come from a data folder of the test's own, so a developer's settings do not interfere.
        std::string cmd = "env -u LORQ_KEYS_FILE LORQ_DATA_DIR='" + (mDir / "data").string() + "' " + pEnv + " '" LORQ_TOOL_PATH "' " +
            pArgs + " <'" + (mDir / "in").string() + "' >'" + (mDir / "out").string() + "' 2>'" + (mDir / "err").string() + "'";
        Result r;
        int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = LorqTest::ReadFile(mDir / "out");
        r.err = LorqTest::ReadFile(mDir / "err");
        return r;
    }

    fs::path mDir;
};

TEST_F(LorqToolTest, HelpAndUsageErrors) {
    Result help = Run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* cmd : {"bundle-name", "scramble", "unscramble", "digest", "base64"})
        EXPECT_NE(help.out.find(cmd), std::string::npos) << cmd;

    // The empty string runs the tool without arguments. All of these must leave standard output
    // empty, so that a command reading from the tool takes no error text for data. The last two
    // differ: one omits the key, the other gives an empty one.
    for (const char* bad : {"", "nonsense", "bundle-name UIModule", "bundle-name Nope x", "digest crc32 x", "scramble",
                            "scramble rot13 --key k", "scramble xor", "scramble xor --key ''"}) {
        Result r = Run(bad);
        EXPECT_NE(r.status, 0) << bad;
        EXPECT_FALSE(r.err.empty()) << bad;
        EXPECT_TRUE(r.out.empty()) << bad;
    }
}

TEST_F(LorqToolTest, BundleNameMatchesTheCatalogue) {
    struct Case {
        const char* args;
        const char* out;
    };
    const Case cases[] = {
        {"bundle-name UIModule MainV", "f7a4cdfd6d098af3825c94b3eab5025f.mn\n"},
        {"bundle-name 1 MainV", "f7a4cdfd6d098af3825c94b3eab5025f.mn\n"},
        {"bundle-name UIFont anything", "5706ab2dbc0a0f93e40198c97e8ed775.mn\n"},
        {"bundle-name MusicBg intro.mp3", "20db56d2001bf13c8b9a39dee9a2141f.mn\n"},
    };
    for (const Case& c : cases) {
        Result r = Run(c.args);
        EXPECT_EQ(r.status, 0) << c.args << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

TEST_F(LorqToolTest, ScramblersMatchTheFrameworkBytesAndRoundTrip) {
    struct Case {
        const char* mode;
        const char* key;
        std::string plain;
        std::string scrambled;
    };
    const Case cases[] = {
        {"xor", "r8Lw2Nq5x", "{\"a\":1}", "\x09\x1a\x2d\x55\x08\x7f\x0c"},
        {"save", nullptr, "{\"a\":1}", "\x09\x1a\x2d\x55\x08\x7f\x0c"}, // default save-file key
        {"text", nullptr, "name|md5|12\n", "8\x10Y\x08$\x1f\\a\x06\x03~z"},
        {"stream", "key", "hello_world_xyz", "jgmnq_xqtmf_**,"},
        {"aes", "secret", "hello", "zOk8viARAPC8zRDg7jUqSQ=="},
        {"trailer", "k", "AB", std::string("\x2a\x29") + "_dvkvgt_73_!_fthn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        std::string key = c.key ? std::string(" --key '") + c.key + "'" : "";
        Result s = Run(std::string("scramble ") + c.mode + key, c.plain);
        EXPECT_EQ(s.status, 0) << s.err;
        EXPECT_EQ(s.out, c.scrambled);
        Result u = Run(std::string("unscramble ") + c.mode + key, c.scrambled);
        EXPECT_EQ(u.status, 0) << u.err;
        EXPECT_EQ(u.out, c.plain);
    }
}

TEST_F(LorqToolTest, KeysFileOptionAndFailuresOfDecryption) {
    std::ofstream(mDir / "keys.json") << R"({"saveFileKey": "k"})";
    Result r = Run("--keys '" + (mDir / "keys.json").string() + "' scramble save", "AB");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "\x2a\x29");

    std::ofstream(mDir / "bad.json") << "{";
    EXPECT_NE(Run("--keys '" + (mDir / "bad.json").string() + "' scramble save", "AB").status, 0);

    Result wrongKey = Run("unscramble aes --key other", "zOk8viARAPC8zRDg7jUqSQ==");
    EXPECT_NE(wrongKey.status, 0);
    EXPECT_TRUE(wrongKey.out.empty());
    EXPECT_EQ(wrongKey.err.find("secret"), std::string::npos);
    EXPECT_NE(Run("unscramble aes --key secret", "not base64").status, 0);
}

// What a new user and an operator ran into: each must fail loudly, naming what is wrong.
TEST_F(LorqToolTest, OperatorMistakesFailNamingTheCause) {
    Result version = Run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("lorq-tool ") && version.out.find('\n') == version.out.size() - 1) << version.out;

    std::ofstream(mDir / "bad.json") << "{";
    const std::string bad = (mDir / "bad.json").string(), missing = (mDir / "missing.json").string();
    struct Case {
        std::string args, input, env;
        std::vector<std::string> mentions; // all in stderr
    };
    const Case cases[] = {
        {"bogus", "", "", {"unknown command \"bogus\""}},
        {"scramble bogus", "", "", {"bogus", "xor"}},
        {"--keys '" + missing + "' scramble save", "AB", "", {"missing.json", "does not exist"}},
        {"scramble save", "AB", "LORQ_KEYS_FILE='" + bad + "'", {"bad.json", "$LORQ_KEYS_FILE"}},
        {"scramble save", "AB", "LORQ_KEYS_FILE='" + missing + "'", {"missing.json", "does not exist"}},
        {"scramble stream --key key", "hello world", "", {"only ASCII letters and underscores", "--force"}},
        {"content generate ''", "", "", {"empty path is refused"}},
    };
    for (const Case& c : cases) {
        Result r = Run(c.args, c.input, c.env);
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
        for (const std::string& m : c.mentions) EXPECT_NE(r.err.find(m), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(r.err.find("default keys are used"), std::string::npos) << r.err;
    }
    // --force scrambles outside the alphabet as asked; a trailing line end is not part of the text.
    EXPECT_EQ(Run("scramble stream --key key --force", "a b").status, 0);
    EXPECT_EQ(Run("scramble stream --key key", "hello_world_xyz\n").out, "jgmnq_xqtmf_**,");
}

// The generator replaces what it wrote before, never a file a person put in the folder or
// changed since, and says what it did.
TEST_F(LorqToolTest, ContentGenerateKeepsFilesItDidNotWrite) {
    const fs::path content = mDir / "content";
    const std::string dir = "'" + content.string() + "'";
    const fs::path tap = content / "music" / "ui" / "tap.wav";
    fs::create_directories(tap.parent_path());
    std::ofstream(tap, std::ios::binary) << "mine";
    Result refused = Run("content generate " + dir);
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.err.find(tap.string()), std::string::npos) << refused.err;
    EXPECT_EQ(LorqTest::ReadFile(tap), "mine");
    EXPECT_FALSE(fs::exists(content / "thing")) << "nothing is written when one file is refused";

    // The folder has no fruit templates: the fruits are not drawn, and the report counts the warning.
    Result forced = Run("content generate --force " + dir);
    ASSERT_EQ(forced.status, 0) << forced.err;
    EXPECT_NE(LorqTest::ReadFile(tap), "mine");
    EXPECT_NE(forced.err.find("11 of the 11 fruit templates are missing"), std::string::npos) << forced.err;
    std::size_t sprites = 0, sounds = 0;
    for (const auto& e : fs::recursive_directory_iterator(content)) {
        sprites += e.path().extension() == ".png";
        sounds += e.path().extension() == ".wav" || e.path().extension() == ".ogg";
    }
    EXPECT_FALSE(fs::exists(content / "thing" / "packed" / "fruit" / "fruit-1.png"));
    const std::size_t files = sprites + sounds;
    EXPECT_NE(forced.out.find(fmt::format("content generate: {} sprites and {} sounds for {}: wrote {}, 0 unchanged; 1 warning above",
                                          sprites, sounds, content.string(), files)),
              std::string::npos)
        << forced.out;

    // Its own files, unchanged: nothing to write.
    Result again = Run("content generate " + dir);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find(": wrote 0, " + std::to_string(files) + " unchanged; 1 warning above"), std::string::npos) << again.out;

    // One of its files changed by hand is kept, on every run, until --force.
    std::ofstream(tap, std::ios::binary | std::ios::trunc) << "edited";
    for (int run = 0; run < 2; ++run) {
        Result kept = Run("content generate " + dir);
        ASSERT_EQ(kept.status, 0) << kept.err;
        EXPECT_EQ(LorqTest::ReadFile(tap), "edited");
        EXPECT_NE(kept.err.find("warning: kept " + tap.string() + ": it was changed since the generator wrote it"), std::string::npos)
            << kept.err;
        EXPECT_NE(kept.out.find(", kept 1 changed by hand; 2 warnings above"), std::string::npos) << kept.out;
    }
    EXPECT_EQ(Run("content generate --force " + dir).status, 0);
    EXPECT_NE(LorqTest::ReadFile(tap), "edited");

    // A file the list forgot that holds just what the generator would write is taken back as its own.
    const std::string list = LorqTest::ReadFile(content / ".lorq-generated");
    fs::remove(content / ".lorq-generated");
    Result relisted = Run("content generate " + dir);
    ASSERT_EQ(relisted.status, 0) << relisted.err;
    EXPECT_EQ(LorqTest::ReadFile(content / ".lorq-generated"), list);
}

// A generate killed while it writes leaves a folder the next run takes as its own: whichever
// version each file holds, it is replaced, not kept as a person's, and nothing is refused.
TEST_F(LorqToolTest, ContentGenerateKilledWhileWritingRecovers) {
    const fs::path content = mDir / "content";
    const fs::path list = content / ".lorq-generated";
    auto fruit = [&](double pRadius) {
        fs::create_directories(content / "thing" / "packed" / "fruit");
        std::ofstream(content / "thing" / "packed" / "fruit" / "1.prefab", std::ios::trunc)
            << R"({"components":[{"type":"CircleCollider2D","radius":)" << pRadius << "}]}";
    };
    fruit(0.3);
    ASSERT_EQ(Run("content generate '" + content.string() + "'").status, 0);
    // Kills at moments after the run has written its list and started on the files.
    for (int delayMs : {0, 3, 10, 30}) {
        SCOPED_TRACE(delayMs);
        fruit(0.3 + 0.01 * (delayMs + 1)); // the fruit's sprite changes with each run
        const std::string before = LorqTest::ReadFile(list);
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(LORQ_TOOL_PATH, LORQ_TOOL_PATH, "content", "generate", content.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int raw = 0;
        bool ended = false;
        while (LorqTest::ReadFile(list) == before && std::chrono::steady_clock::now() < deadline) {
            if ((ended = ::waitpid(pid, &raw, WNOHANG) == pid)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // waits for the other process's first write
        }
        if (!ended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &raw, 0);
        }
        Result next = Run("content generate '" + content.string() + "'");
        ASSERT_EQ(next.status, 0) << next.err;
        EXPECT_EQ(next.out.find("kept"), std::string::npos) << next.out << next.err;
        EXPECT_EQ(next.err.find("kept"), std::string::npos) << next.err;
    }
}

// Synthesised sounds are part of the bundles' bytes: a second build must make the same ones. A
// sound that changed its file type leaves no copy of its old self to be packed beside it.
TEST_F(LorqToolTest, ContentGenerateMakesTheSameSoundsEveryTimeAndDropsItsOldFiles) {
    const fs::path content = mDir / "content";
    const fs::path stale = content / "music" / "bg" / "bgm.wav";
    fs::create_directories(stale.parent_path());
    std::ofstream(stale, std::ios::binary) << "an older build's music";
    std::ofstream(content / ".lorq-generated") << "music/bg/bgm.wav\n";
    ASSERT_EQ(Run("content generate '" + content.string() + "'").status, 0);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(LorqTest::ReadFile(content / ".lorq-generated").find("bgm.wav"), std::string::npos);

    const fs::path built = fs::path(LORQ_BUILT_STREAMING_DIR).parent_path() / "content";
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(built / "music")) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), built);
        EXPECT_EQ(LorqTest::ReadFile(content / rel), LorqTest::ReadFile(entry.path())) << rel;
        ++compared;
    }
    EXPECT_GT(compared, 30);
}

TEST_F(LorqToolTest, DigestAndBase64) {
    // Exactly three bytes with no line end, since the digests below are those of "abc" alone.
    std::ofstream(mDir / "abc", std::ios::binary) << "abc";
    const std::string file = "'" + (mDir / "abc").string() + "'";
    EXPECT_EQ(Run("digest md5 " + file).out, "900150983cd24fb0d6963f7d28e17f72\n");
    EXPECT_EQ(Run("digest sha1 " + file).out, "a9993e364706816aba3e25717850c26c9cd0d89d\n");
    Result missing = Run("digest md5 '" + (mDir / "missing").string() + "'");
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.err.find("missing"), std::string::npos);

    // The bytes FB FF split into the 6-bit values 62, 63 and 60, so the result has both special
    // characters and padding.
    EXPECT_EQ(Run("base64 encode", std::string("\xfb\xff", 2)).out, "+/8=");
    // The line end after the text is ignored when decoding.
    EXPECT_EQ(Run("base64 decode", "+/8=\n").out, std::string("\xfb\xff", 2));
    // Three characters without the '=' are refused, not decoded as far as they go.
    Result bad = Run("base64 decode", "+/8");
    EXPECT_NE(bad.status, 0);
    EXPECT_TRUE(bad.out.empty());
}

} // namespace

#endif
