/*
 * Tries out the lock that lets one holder at a time use a data folder, and the clearing away of
 * temporary files left in one. Each test works in a new folder of its own, which is removed with
 * all its contents afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/base/AtomicFile.h"
#include "engine/base/FolderLock.h"

namespace {

namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the six X's, so it needs a string it may
        // change.
        std::string tmpl = (fs::temp_directory_path() / "lorq-folderlock-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
    }
    void TearDown() override { fs::remove_all(mDir); }
    fs::path mDir;
};

} // namespace

// flock belongs to the open file, so a second lock in this process meets the first as another
// process would.
TEST_F(FolderLockTest, OneHolderAtATimeAndTheLockGoesWithIt) {
    // This folder does not exist yet; taking the lock creates it.
    const std::string folder = (mDir / "data").string();
    {
        Eng::FolderLock first(folder);
        ASSERT_EQ(first.state(), Eng::FolderLock::State::Held) << first.detail();
        Eng::FolderLock second(folder);
        EXPECT_EQ(second.state(), Eng::FolderLock::State::InUse);
        // The loser learns which process holds the lock, and here that is this same process.
        EXPECT_EQ(second.detail(), "process " + std::to_string(::getpid()));
    }
    Eng::FolderLock again(folder);
    EXPECT_EQ(again.state(), Eng::FolderLock::State::Held);
    EXPECT_TRUE(fs::exists(mDir / "data" / Eng::FolderLock::kFileName)) << "the lock file stays; only the lock goes";

    // A lock file that cannot be made at all (its folder is a file) holds nothing and says why.
    std::ofstream(mDir / "plain") << "x";
    Eng::FolderLock none((mDir / "plain").string());
    EXPECT_EQ(none.state(), Eng::FolderLock::State::Unavailable);
    EXPECT_NE(none.detail().find("cannot make"), std::string::npos) << none.detail();
}

TEST_F(FolderLockTest, StaleTempsGoAndNothingElse) {
    // A bare ".tmp" has no name in front of the ending, and "notes.tmpl" merely begins its ending
    // the same way, so both must stay.
    for (const char* name : {"save.jss.tmp", "prefs.json.tmp", "save.jss", "notes.tmpl", ".tmp"}) std::ofstream(mDir / name) << "x";
    // The folder and the link do end in .tmp, but only regular files may be removed.
    fs::create_directories(mDir / "sub.tmp");
    fs::create_symlink(mDir / "save.jss", mDir / "link.tmp");
    auto removed = Eng::AtomicFile::RemoveStaleTemps(mDir.string());
    // A folder is listed in no fixed order, so the names are sorted before comparing.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<std::string>{(mDir / "prefs.json.tmp").string(), (mDir / "save.jss.tmp").string()}));
    for (const char* kept : {"save.jss", "notes.tmpl", ".tmp", "sub.tmp", "link.tmp"})
        EXPECT_TRUE(fs::exists(fs::symlink_status(mDir / kept))) << kept;
    EXPECT_TRUE(Eng::AtomicFile::RemoveStaleTemps((mDir / "missing").string()).empty());
}
