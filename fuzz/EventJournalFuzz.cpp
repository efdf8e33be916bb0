// The statistics channel's batch file as the server reporter reads it at start-up. Whatever the
// bytes, the journal opens with a defined result within its cap, and once an event is added the
// file reads back as exactly what the journal holds.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/statistics/ServerEventJournal.h"
#include "framework/statistics/ServerReporter.h"
#include "fuzz/FuzzHost.h"

using namespace Lorq::Module::Statistic;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LorqFuzz::Boot(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    const std::string path = ServerReporter::logPath();
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        if (e.path().filename().string().rfind(ServerReporter::kLogFileName, 0) == 0) std::filesystem::remove(e.path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(pSize));
    ServerEventJournal journal(path);
    journal.Open(ServerEventData());
    LorqFuzz::Require(journal.heldCount() <= ServerEventJournal::kMaxStoredEvents, "more events held than the cap");
    journal.Add(EventerArgs("fuzz").SetResult(EventSendChannel::Server));
    journal.Close();
    std::ifstream in(path, std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(in)), {});
    const ServerEventJournal::Contents back = ServerEventJournal::Parse(stored, ServerEventData());
    const int backHeld = static_cast<int>(back.open.events.size() + (back.sealed ? back.sealed->events.size() : 0));
    LorqFuzz::Require(back.damaged == 0 && backHeld == journal.heldCount() && back.dropped == journal.dropped(),
                      "the file does not read back as what the journal holds");
    return 0;
}
