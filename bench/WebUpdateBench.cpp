// The hot update's and the statistics' per-call costs: parsing a version file of 1000 bundles, and
// rewriting the server batch after one event (its JSON at 20 events, the hand-over size, and at
// 200, a batch that failed to upload many times). BM_BatchText/20 vs /200 shows the growth.
#include <benchmark/benchmark.h>

#include "framework/persistence/MixTool.h"
#include "framework/resources/LoadHelper.h"
#include "framework/statistics/ServerEventData.h"
#include "framework/update/VersionFile.h"

namespace {

void BM_VersionFileParse(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += Lorq::LoadHelper::PathToAbName("ui/bundle" + std::to_string(i)) + "|0123456789abcdef0123456789abcdef|123456\n";
    const std::string scrambled = Lorq::MixTool::EncodeBaseStr(text);
    for (auto _ : state) {
        Lorq::VersionFile::VersionMap entries;
        Lorq::VersionFile::ParseBytes(scrambled, entries);
        benchmark::DoNotOptimize(entries.Count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * scrambled.size()));
}
BENCHMARK(BM_VersionFileParse);

void BM_BatchText(benchmark::State& state) {
    Lorq::Module::Statistic::ServerEventData batch;
    for (int i = 0; i < state.range(0); ++i) {
        Lorq::Module::Statistic::ServerEvent e;
        e.eventName = "event_" + std::to_string(i);
        e.timeStamp = 1700000000000 + i;
        e.assets = {{"dollar", ""}, {"coin", "10"}};
        batch.events.push_back(e);
    }
    for (auto _ : state) benchmark::DoNotOptimize(batch.ToString());
}
BENCHMARK(BM_BatchText)->Arg(20)->Arg(200);

} // namespace
