// What one reported server event costs the frame, with the batch file on disk: an append to the
// event journal against rewriting the whole batch file (as the channel did before), while the
// server takes a batch every 20 events (Arg 20) and during an outage at the stored-events cap
// (Arg 1000). Compare BM_ServerEventJournalAdd/N with BM_ServerBatchRewrite/N.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/base/AtomicFile.h"
#include "framework/statistics/ServerEventJournal.h"
#include "support/TestHost.h"

namespace {

using namespace Lorq::Module::Statistic;

std::string BenchFile() { return (std::filesystem::temp_directory_path() / ("lorq-bench-stats-" + std::to_string(::getpid()))).string(); }

EventerArgs BenchEvent() {
    return EventerArgs("rewarded_video_shown").SetTrigger("bomb").SetChannel("placement=main").SetResult(EventSendChannel::Server);
}

void BM_ServerEventJournalAdd(benchmark::State& state) {
    LorqTest::TestHost host;
    const int held = static_cast<int>(state.range(0));
    const EventerArgs args = BenchEvent();
    {
        ServerEventJournal journal(BenchFile());
        journal.Open(ServerEventData::Create());
        for (int i = 0; i < held; ++i) journal.Add(args);
        for (auto _ : state) {
            journal.Add(args);
            // The server takes a batch as soon as one is full, unless it is down.
            if (held < ServerEventJournal::kMaxStoredEvents && journal.heldCount() >= held) {
                journal.Seal(held);
                journal.Acknowledge();
            }
        }
    }
    std::filesystem::remove(BenchFile());
}
BENCHMARK(BM_ServerEventJournalAdd)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ServerBatchRewrite(benchmark::State& state) {
    LorqTest::TestHost host;
    const int held = static_cast<int>(state.range(0));
    const EventerArgs args = BenchEvent();
    ServerEventData batch = ServerEventData::Create();
    for (int i = 0; i < held; ++i) batch.AddEvent(args);
    std::string error;
    for (auto _ : state) {
        batch.AddEvent(args);
        batch.events.erase(batch.events.begin());
        benchmark::DoNotOptimize(Eng::AtomicFile::Write(BenchFile(), batch.GetSendStr(), error));
    }
    std::filesystem::remove(BenchFile());
}
BENCHMARK(BM_ServerBatchRewrite)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
