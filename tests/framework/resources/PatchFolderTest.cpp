#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Paths.h"
#include "engine/crypto/Digest.h"
#include "framework/resources/GamePath.h"
#include "framework/resources/LoadHelper.h"
#include "framework/resources/PatchFolder.h"
#include "support/TestFiles.h"
#include "support/TestHost.h"

using namespace Lorq;
namespace fs = std::filesystem;

namespace {

std::string Md5(const std::string& pBytes) {
    return Eng::Digest::ToHex(Eng::Digest::Md5(std::span(reinterpret_cast<const std::uint8_t*>(pBytes.data()), pBytes.size())));
}

std::string VersionName() { return LoadHelper::AbNameWithExtention(LoadHelper::EnMixAbName("version_fi")); }

fs::path Data(std::string_view pName) { return fs::path(Eng::Paths::persistentDataPath()) / pName; }

} // namespace

// A switch interrupted at every point of its roll forward (the journal written, then 0..n bundles
// and the version file moved) is finished by the next rescan: the whole new set, nothing staged,
// no journal. A journal damaged from outside is abandoned and the old set kept.
TEST(PatchFolder, AnInterruptedSwitchIsFinishedByTheNextStart) {
    const std::vector<std::string> bundles = {"a", "b", "c"};
    for (std::size_t moved = 0; moved <= bundles.size() + 1; ++moved) {
        SCOPED_TRACE("moved before the kill: " + std::to_string(moved));
        LorqTest::TestHost host;
        std::vector<PatchFolder::Entry> entries;
        std::string error;
        for (const std::string& b : bundles) {
            const std::string file = LoadHelper::AbNameWithExtention(LoadHelper::PathToAbName("p/" + b));
            const std::string bytes = "new " + b;
            ASSERT_TRUE(PatchFolder::Stage(file, bytes, error)) << error;
            entries.push_back({file, Md5(bytes), static_cast<std::int64_t>(bytes.size())});
        }
        // What Commit writes first, then the moves a kill interrupted.
        std::string journal = "lorq-patch-journal 1\n";
        for (const auto& e : entries) journal += "bundle " + e.fileName + "|" + e.md5 + "|" + std::to_string(e.size) + "\n";
        journal += "version " + VersionName() + "\nwhole\nend\n";
        std::ofstream(fs::path(GamePath::patchTempAssetsPath()) / VersionName()) << "v";
        std::ofstream(Data(PatchFolder::kJournalName)) << journal;
        fs::create_directories(GamePath::patchAssetsPath());
        for (std::size_t i = 0; i < moved && i < entries.size(); ++i)
            fs::rename(fs::path(GamePath::patchTempAssetsPath()) / entries[i].fileName,
                       fs::path(GamePath::patchAssetsPath()) / entries[i].fileName);
        if (moved > entries.size()) fs::rename(fs::path(GamePath::patchTempAssetsPath()) / VersionName(), Data(VersionName()));

        PatchFolder::Rescan();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(LorqTest::ReadFile(GamePath::GetPatchPath(entries[i].fileName)), "new " + bundles[i]);
            EXPECT_EQ(PatchFolder::GetLoadPath(entries[i].fileName), GamePath::GetPatchPath(entries[i].fileName));
        }
        EXPECT_EQ(LorqTest::ReadFile(Data(VersionName())), "v");
        EXPECT_FALSE(fs::exists(Data(PatchFolder::kJournalName)));
        EXPECT_TRUE(fs::exists(Data(PatchFolder::kSetName)));
        EXPECT_TRUE(fs::is_empty(GamePath::patchTempAssetsPath()));
        EXPECT_EQ(host.CountLines("cannot be used"), 0);
    }

    LorqTest::TestHost host;
    const std::string file = LoadHelper::AbNameWithExtention(LoadHelper::PathToAbName("p/x"));
    std::string error;
    ASSERT_TRUE(PatchFolder::Stage(file, "staged", error));
    std::ofstream(Data(PatchFolder::kJournalName)) << "lorq-patch-journal 1\nbundle " << file << "|00|6\n"; // no end
    PatchFolder::Rescan();
    EXPECT_EQ(host.CountLines("Patch journal damaged"), 1);
    EXPECT_FALSE(fs::exists(GamePath::GetPatchPath(file)));
    EXPECT_EQ(PatchFolder::GetLoadPath(file), GamePath::GetInterPath(file));
    EXPECT_FALSE(fs::exists(Data(PatchFolder::kJournalName)));
    PatchFolder::DiscardStaged({file});
}
