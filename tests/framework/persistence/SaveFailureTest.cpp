/*
 * Checks how repeated save failures are logged and recovered from. The test makes the save folder
 * unusable, runs several periodic checks, mends the folder and checks again, going through this
 * twice to show that a recovery starts the count afresh.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/json/Json.h"
#include "framework/app/TovlinApp.h"
#include "framework/persistence/SaveFileWriter.h"
#include "framework/persistence/SaverManager.h"
#include "support/TestFiles.h"
#include "support/TestHost.h"

namespace Lorq {
namespace {

namespace fs = std::filesystem;

struct CounterSave : SaverData {
    int count = 0;
};
ENG_JSON_FIELDS(CounterSave, count)

} // namespace

// While a save cannot be written, each periodic check fails again; only the first failure of the
// run is logged, the recovery once, and the next failure starts a new run of its own.
TEST(SaveFailure, ARunOfFailedWritesIsOneLineAndTheRecoveryAnother) {
    LorqTest::TestHost host;
    SaverManager* saver = TovlinApp::Saver();
    auto save = saver->Load<CounterSave>("counter", SaverType::File);
    std::shared_ptr<FileSaver> file = saver->GetSaver("counter");
    // The first write must land before the folder is moved away.
    file->writer().WaitIdle();
    const fs::path folder = SaverManager::savePath();
    const fs::path moved = folder.string() + ".away";
    auto checkRounds = [&](int pRounds) {
        for (int i = 0; i < pRounds; ++i) {
            save->count += 1;
            saver->Save("counter");
            // Slightly more than the check gap, so that each round has a check; waiting afterwards
            // settles its result before the next change.
            host.AdvanceGame(SaverManager::kCheckGap + 0.1f);
            file->writer().WaitIdle();
        }
    };
    auto breakFolder = [&] {
        fs::rename(folder, moved);
        // With a plain file at this path the folder can neither be written into nor created again.
        std::ofstream(folder) << "a file where the save folder was";
    };
    auto mendFolder = [&] {
        fs::remove(folder);
        fs::rename(moved, folder);
    };

    for (int episode = 0; episode < 2; ++episode) {
        host.ClearLog();
        breakFolder();
        checkRounds(4);
        EXPECT_EQ(host.CountLines("Save write failed"), 1) << "four failed checks, one line";
        EXPECT_EQ(SaveFileWriter::failingCount(), 1);
        EXPECT_NE(SaveFileWriter::lastFailure().find("counter.jss"), std::string::npos) << SaveFileWriter::lastFailure();
        // A failed write leaves the save marked as changed, so the data is not taken as stored.
        EXPECT_TRUE(file->isDirty());
        mendFolder();
        checkRounds(2);
        EXPECT_EQ(host.CountLines("Save written again: " + file->filePath()), 1);
        EXPECT_EQ(host.CountLines("Save write failed"), 1);
        EXPECT_EQ(SaveFileWriter::failingCount(), 0);
        EXPECT_FALSE(file->isDirty());
        // The count goes up once a round, so the file holds 6 after the first pass and 12 after
        // the second.
        EXPECT_EQ(LorqTest::ReadFile(file->filePath()), "{\"count\":" + std::to_string(save->count) + "}");
    }
}

} // namespace Lorq
