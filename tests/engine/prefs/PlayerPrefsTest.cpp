/*
 * Drives the static PlayerPrefs store against real files in a temporary folder, covering round
 * trips, skipped saves, damaged files, failing writes and a process killed while it saves. The
 * store is shared by the whole process, so the fixture makes a new folder for each test and closes
 * the store afterwards. Tests open a path, usually change keys and save, then compare the getters
 * with what lies on disk. Error lines reach the fixture through a log sink, which lets a test
 * count reports as well as values.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using Eng::PlayerPrefs;

// Picks files by the ".corrupt-" mark in their names. Directory order is unspecified, so callers
// rely on the count or on a sole entry.
std::vector<fs::path> Aside(const fs::path& pDir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(pDir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
    return out;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "lorq-prefs-XXXXXX").string();
        // mkdtemp fills in the X characters in place, so it needs a writable buffer, and mDir may
        // only be taken from it afterwards.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
        mFile = mDir / PlayerPrefs::kFileName;
        // The sink captures this, so TearDown has to reset it before the fixture is destroyed.
        Eng::Log::SetSink([this](Eng::LogLevel pLevel, std::string_view pLine) {
            if (pLevel == Eng::LogLevel::Error) mErrors.emplace_back(pLine);
        });
    }
    void TearDown() override {
        // Keys left in the static store would otherwise be visible to the next test.
        PlayerPrefs::Close();
        Eng::Log::ResetSink();
        std::error_code ec;
        // remove_all needs write and search rights on the folder. The error_code overloads keep a
        // failed clean-up from throwing.
        fs::permissions(mDir, fs::perms::owner_all, ec);
        fs::remove_all(mDir, ec);
    }

    fs::path mDir;
    fs::path mFile;
    std::vector<std::string> mErrors;
};

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReopenWithTheirKinds) {
    ASSERT_TRUE(PlayerPrefs::Open(mFile));
    PlayerPrefs::SetInt("sound_on", 1);
    // The lowest int, written as a subtraction because 2147483648 does not fit an int literal.
    PlayerPrefs::SetInt("neg", -2147483647 - 1);
    PlayerPrefs::SetFloat("volume", 0.1f);
    // The literal is split because a hex escape takes every hex digit after it: \x9f followed
    // directly by e would read as \x9fe.
    PlayerPrefs::SetString("name",
                           "Gr\xc3\xbc\xc3\x9f"
                           "e \"quoted\"\n");
    EXPECT_TRUE(PlayerPrefs::isDirty());
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::isDirty());
    PlayerPrefs::Close();
    // With the keys gone from memory, the values read below can only come from the file.
    EXPECT_FALSE(PlayerPrefs::HasKey("sound_on"));

    ASSERT_TRUE(PlayerPrefs::Open(mFile));
    EXPECT_EQ(PlayerPrefs::GetInt("sound_on"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("neg"), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("name"),
              "Gr\xc3\xbc\xc3\x9f"
              "e \"quoted\"\n");
    // A key read as another kind gives the default.
    EXPECT_EQ(PlayerPrefs::GetInt("name", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("sound_on", "d"), "d");
    // Floats are kept as text. "0.1" reads back to the same float, while 0.1f widened to double
    // would print as 0.10000000149011612.
    EXPECT_EQ(nlohmann::json::parse(LorqTest::ReadFile(mFile))["floats"]["volume"], "0.1");
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(PlayerPrefsTest, SaveWritesOnlyWhenSomethingChanged) {
    ASSERT_TRUE(PlayerPrefs::Open(mFile));
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(mFile)); // nothing to write yet
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    // With the file removed, its presence after a later Save shows whether that Save wrote.
    fs::remove(mFile);
    PlayerPrefs::SetInt("a", 1); // same value: not a change
    PlayerPrefs::Save();
    EXPECT_FALSE(fs::exists(mFile));
    // Deleting the last key is a change too, so an empty store is still written.
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::Save();
    EXPECT_TRUE(fs::exists(mFile));
    EXPECT_FALSE(fs::exists(mFile.string() + ".tmp"));
}

TEST_F(PlayerPrefsTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    // 4294967296 is 2^32, which would turn into 0 if it were merely cut to 32 bits.
    const char* corrupt[] = {
        "{\"ints\": {\"a\": 1}",           // cut short
        "[1, 2]",                          // not an object
        "{\"ints\": {\"a\": \"one\"}}",    // wrong kind
        "{\"ints\": {\"a\": 4294967296}}", // out of range
        "{\"floats\": {\"f\": \"abc\"}}",
        "{\"strings\": []}",
        "",
    };
    for (const char* text : corrupt) {
        SCOPED_TRACE(text);
        // Copies from the previous round must go, or the count of exactly one below would fail.
        for (const fs::path& p : Aside(mDir)) fs::remove(p);
        mErrors.clear();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Open reads it.
        std::ofstream(mFile, std::ios::binary) << text;

        EXPECT_FALSE(PlayerPrefs::Open(mFile));
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_FALSE(fs::exists(mFile));
        std::vector<fs::path> aside = Aside(mDir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(LorqTest::ReadFile(aside[0]), text); // the old content is kept, untouched
        ASSERT_EQ(mErrors.size(), 1u);
        EXPECT_NE(mErrors[0].find(aside[0].filename().string()), std::string::npos);

        // A failed Open still leaves a usable store, whose next save goes to the original path and
        // not to the copy.
        PlayerPrefs::SetInt("b", 2);
        EXPECT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(LorqTest::ReadFile(aside[0]), text);
        PlayerPrefs::Close();
        fs::remove(mFile);
    }
}

TEST_F(PlayerPrefsTest, UnknownSectionsAreIgnored) {
    std::ofstream(mFile) << R"({"ints": {"a": 3}, "comment": "hand edited"})";
    EXPECT_TRUE(PlayerPrefs::Open(mFile));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
}

TEST_F(PlayerPrefsTest, FailingWritesKeepChangesAndAreLoggedOnce) {
    // No path below a regular file can be created, whatever rights the user running the test has.
    fs::path blocked = mDir / "sub";
    std::ofstream(blocked) << "a file where the folder should be";
    PlayerPrefs::Open(blocked / PlayerPrefs::kFileName);
    PlayerPrefs::SetInt("a", 5);
    // Saving is retried each frame, so a lasting failure must not add a log line every time.
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(mErrors.size(), 1u);
    EXPECT_TRUE(PlayerPrefs::isDirty());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
}

TEST_F(PlayerPrefsTest, UnreadableFileIsNeverOverwritten) {
    fs::create_directory(mFile); // a folder stands where the file should be
    EXPECT_FALSE(PlayerPrefs::Open(mFile));
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::is_directory(mFile));
    EXPECT_FALSE(mErrors.empty());
}

// A child saves in a loop and is killed at random moments; every time, the file on disk must be
// one whole save: parseable, self-consistent and never older than the one seen before.
TEST_F(PlayerPrefsTest, KilledMidSaveLeavesOldOrNewFileNeverABrokenOne) {
    // The padding makes each write longer, so more kills land inside one.
    const std::string pad(32 * 1024, 'x');
    // The fixed seed repeats the same delays, 2000 to 21999 microseconds, though scheduling still
    // varies.
    std::mt19937 rng(20240611);
    int lastSeen = 0;
    for (int round = 0; round < 30; ++round) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Neither an exception nor a return may take the child back into the test runner,
            // where TearDown would delete the parent's folder.
            try {
                PlayerPrefs::Open(mFile);
                // Counting on from the stored number keeps n rising across rounds, which the
                // lastSeen check depends on.
                int n = PlayerPrefs::GetInt("n");
                for (;;) {
                    ++n;
                    PlayerPrefs::SetInt("n", n);
                    PlayerPrefs::SetString("check", std::to_string(n) + pad);
                    PlayerPrefs::Save();
                }
            } catch (...) {}
            ::_exit(3);
        }
        ::usleep(2000 + rng() % 20000);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The child has been reaped by now, so nothing writes to the file while it is examined. An
        // exit through _exit(3) fails here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped on its own";

        // A kill before the first finished save may leave no file, but only while no earlier round
        // has seen one.
        if (!fs::exists(mFile)) {
            ASSERT_EQ(lastSeen, 0) << "file vanished after a complete save";
            continue;
        }
        // With exceptions turned off, a parse error comes back as a discarded value.
        nlohmann::json doc = nlohmann::json::parse(LorqTest::ReadFile(mFile), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << "broken file after kill " << round;
        int n = doc["ints"]["n"].get<int>();
        // The number sits in both sections, so a file mixing two saves would not match.
        ASSERT_EQ(doc["strings"]["check"].get<std::string>(), std::to_string(n) + pad);
        ASSERT_GE(n, lastSeen);
        lastSeen = n;
    }
    // Without this, thirty rounds that never found a file would pass.
    EXPECT_GT(lastSeen, 0) << "no save ever completed";
    EXPECT_TRUE(Aside(mDir).empty());
}

} // namespace
