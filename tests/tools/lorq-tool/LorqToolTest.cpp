#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestFiles.h"

#ifdef LORQ_TOOL_PATH

namespace {

namespace fs = std::filesystem;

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
                          pArgs + " <'" +
                          (mDir / "in").string() + "' >'" + (mDir / "out").string() + "' 2>'" + (mDir / "err").string() + "'";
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

    for (const char* bad : {"", "nonsense", "bundle-name UIModule", "bundle-name Nope x", "digest crc32 x", "scramble",
                            "scramble rot13 --key k", "scramble xor", "scramble xor --key ''"}) {
        Result r = Run(bad);
        EXPECT_NE(r.status, 0) << bad;
        EXPECT_FALSE(r.err.empty()) << bad;
        EXPECT_TRUE(r.out.empty()) << bad;
    }
}

TEST_F(LorqToolTest, BundleNameMatchesTheCatalogue) {
    struct Case { const char* args; const char* out; };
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
    struct Case { const char* mode; const char* key; std::string plain; std::string scrambled; };
    const Case cases[] = {
        {"xor", "r8Lw2Nq5x", "{\"a\":1}", "\x09\x1a\x2d\x55\x08\x7f\x0c"},
        {"save", nullptr, "{\"a\":1}", "\x09\x1a\x2d\x55\x08\x7f\x0c"},  // default save-file key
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
        std::vector<std::string> mentions;  // all in stderr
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

// The generator replaces what it wrote before, and never a file a person put in the folder.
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

    EXPECT_EQ(Run("content generate --force " + dir).status, 0);
    EXPECT_NE(LorqTest::ReadFile(tap), "mine");
    EXPECT_EQ(Run("content generate " + dir).status, 0);  // its own files: replaced without --force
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
    std::ofstream(mDir / "abc", std::ios::binary) << "abc";
    const std::string file = "'" + (mDir / "abc").string() + "'";
    EXPECT_EQ(Run("digest md5 " + file).out, "900150983cd24fb0d6963f7d28e17f72\n");
    EXPECT_EQ(Run("digest sha1 " + file).out, "a9993e364706816aba3e25717850c26c9cd0d89d\n");
    Result missing = Run("digest md5 '" + (mDir / "missing").string() + "'");
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.err.find("missing"), std::string::npos);

    EXPECT_EQ(Run("base64 encode", std::string("\xfb\xff", 2)).out, "+/8=");
    EXPECT_EQ(Run("base64 decode", "+/8=\n").out, std::string("\xfb\xff", 2));
    Result bad = Run("base64 decode", "+/8");
    EXPECT_NE(bad.status, 0);
    EXPECT_TRUE(bad.out.empty());
}

} // namespace

#endif
