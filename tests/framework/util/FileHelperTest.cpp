/*
 * Exercises suffix patterns, path joining, copying, deleting and file sizes, with real files in a
 * temporary folder. The fixture builds the same small source tree before each of its tests and
 * removes it afterwards, so a test may change or delete files without affecting the next. Tests
 * name files relative to that root, and the helpers turn the names into full paths.
 */
#include "framework/util/FileHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "framework/base/TvGameException.h"
#include "framework/util/GameUtil.h"
#include "support/TestFiles.h"

namespace Lorq {
namespace {

namespace fs = std::filesystem;

class FileHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders.
        mRoot = fs::temp_directory_path() /
            ("lorq_filehelper_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left a folder of this name. Old files in it
        // would upset the copy and delete counts.
        fs::remove_all(mRoot);
        fs::create_directories(mRoot / "src" / "sub");
        Write("src/a.jss", "a");
        Write("src/b.json", "b");
        Write("src/c.txt", "c");
        Write("src/sub/d.jss", "d");
    }
    void TearDown() override { fs::remove_all(mRoot); }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file, so the next line can already read it. Opening truncates, so a second Write replaces
    // the text.
    void Write(const std::string& pRel, const std::string& pText) { std::ofstream(mRoot / pRel) << pText; }
    std::string Read(const std::string& pRel) { return LorqTest::ReadFile(mRoot / pRel); }
    std::string Dir(const std::string& pRel) { return (mRoot / pRel).string(); }
    fs::path mRoot;
};

TEST(FilerPatternTest, SuffixesSplitAtBars) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // An empty suffix would fit any name, so the parts left empty by a bar must not count: "|"
    // matches nothing, and ".a||.b" holds two suffixes.
    for (Case c : {Case{".jss", "save.jss", true}, Case{".jss|.json", "x.json", true}, Case{".jss|.json", "x.txt", false},
                   Case{"", "anything", false}, Case{"|", "anything", false}, Case{".a||.b", "x.b", true}, Case{".jss", "", false}})
        EXPECT_EQ(FilerPattern(c.pattern).Contains(c.name), c.matches) << c.pattern << " / " << c.name;
    EXPECT_EQ(FilerPattern("").count(), 0);
    EXPECT_EQ(FilerPattern(".a||.b").count(), 2);
}

TEST(FileHelperPathTest, CombinePath) {
    EXPECT_EQ(FileHelper::CombinePath({"a/", "b"}), "a/b");
    EXPECT_EQ(FileHelper::CombinePath({"a", "b"}), "a/b");
    EXPECT_EQ(FileHelper::CombinePath({"a", "b/", "c"}), "a/b/c");
    EXPECT_EQ(FileHelper::CombinePath({"a", "b/"}), "a/b/");
    EXPECT_EQ(FileHelper::CombinePath({"only"}), "only");
    EXPECT_EQ(FileHelper::CombinePath({}), "");
}

TEST_F(FileHelperTest, CopyTakesMatchingFilesDirectlyInTheFolder) {
    // Two of the four files qualify: c.txt has another suffix and d.jss lies in a subfolder. The
    // target folder doesn't exist yet, so the copy has to create it.
    EXPECT_EQ(FileHelper::CopyFileWithFormat(Dir("src"), Dir("dst"), FilerPattern(".jss|.json"), false), 2);
    EXPECT_EQ(Read("dst/a.jss"), "a");
    EXPECT_EQ(Read("dst/b.json"), "b");
    EXPECT_FALSE(fs::exists(mRoot / "dst/c.txt"));
    EXPECT_FALSE(fs::exists(mRoot / "dst/d.jss"));

    Write("src/a.jss", "new");
    // Without the overwrite flag an existing target keeps its old text and isn't counted.
    EXPECT_EQ(FileHelper::CopyFileWithFormat(Dir("src"), Dir("dst"), FilerPattern(".jss"), false), 0);
    EXPECT_EQ(Read("dst/a.jss"), "a");
    EXPECT_EQ(FileHelper::CopyFileWithFormat(Dir("src"), Dir("dst"), FilerPattern(".jss"), true), 1);
    EXPECT_EQ(Read("dst/a.jss"), "new");

    // An empty pattern copies nothing.
    EXPECT_EQ(FileHelper::CopyFileWithFormat(Dir("src"), Dir("none"), FilerPattern(""), true), 0);
    EXPECT_FALSE(fs::exists(mRoot / "none"));
}

TEST_F(FileHelperTest, MissingSourceIsLoggedAndCopiesNothing) {
    std::vector<std::string> lines;
    // The sink refers to the local vector, so it has to be taken out again before the test
    // returns.
    Eng::Log::SetSink([&](Eng::LogLevel, std::string_view pLine) { lines.emplace_back(pLine); });
    EXPECT_EQ(FileHelper::CopyFileWithFormat(Dir("missing"), Dir("dst"), FilerPattern(".jss"), true), 0);
    Eng::Log::SetSink(nullptr);
    // An ASSERT, because going on with an empty vector would make lines[0] read past its end.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("Can Not Found " + Dir("missing")), std::string::npos);
}

TEST_F(FileHelperTest, DeleteTakesMatchingFilesOnly) {
    EXPECT_EQ(FileHelper::DelFileWithFormat(Dir("src"), FilerPattern(".jss")), 1);
    EXPECT_FALSE(fs::exists(mRoot / "src/a.jss"));
    EXPECT_TRUE(fs::exists(mRoot / "src/b.json"));
    EXPECT_TRUE(fs::exists(mRoot / "src/sub/d.jss"));
    // Never "every file" from an empty pattern.
    EXPECT_EQ(FileHelper::DelFileWithFormat(Dir("src"), FilerPattern("")), 0);
    EXPECT_TRUE(fs::exists(mRoot / "src/c.txt"));
    EXPECT_EQ(FileHelper::DelFileWithFormat(Dir("missing"), FilerPattern(".jss")), 0);
}

TEST_F(FileHelperTest, FileSize) {
    Write("sized.bin", std::string(1234, 'x'));
    EXPECT_EQ(GameUtil::GetFileSize(Dir("sized.bin")), 1234);
    EXPECT_THROW(GameUtil::GetFileSize(Dir("nope.bin")), TvGameException);
    EXPECT_EQ(GameUtil::is32Bit(), sizeof(void*) == 4);
}

} // namespace
} // namespace Lorq
