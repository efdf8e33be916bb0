// Cost of a preference save (the once-a-frame flush when something changed) against the
// no-change case, and of the save-file scrambler on a typical save.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/persistence/MixTool.h"

namespace {

// The process id keeps two runs at the same time from sharing a file. Within one process the path
// stays the same, so a case can ask for it again to remove its file.
std::filesystem::path BenchFile() {
    return std::filesystem::temp_directory_path() / ("lorq-bench-prefs-" + std::to_string(::getpid()) + ".json");
}

void FillPrefs(int pKeys) {
    for (int i = 0; i < pKeys; ++i) Eng::PlayerPrefs::SetString("key_" + std::to_string(i), "value number " + std::to_string(i));
}

void BM_PrefsSaveChanged(benchmark::State& state) {
    Eng::PlayerPrefs::Open(BenchFile());
    FillPrefs(static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        // A new value each round gives every Save a change to write; the other keys only set the
        // size of the file.
        Eng::PlayerPrefs::SetInt("counter", ++n);
        benchmark::DoNotOptimize(Eng::PlayerPrefs::Save());
    }
    Eng::PlayerPrefs::Close();
    std::filesystem::remove(BenchFile());
}
BENCHMARK(BM_PrefsSaveChanged)->Arg(16)->Arg(256)->Unit(benchmark::kMicrosecond);

void BM_PrefsSaveUnchanged(benchmark::State& state) {
    Eng::PlayerPrefs::Open(BenchFile());
    FillPrefs(static_cast<int>(state.range(0)));
    // Saves what FillPrefs changed before timing starts; otherwise the first timed Save would be a
    // real write.
    Eng::PlayerPrefs::Save();
    for (auto _ : state) benchmark::DoNotOptimize(Eng::PlayerPrefs::Save());
    Eng::PlayerPrefs::Close();
    std::filesystem::remove(BenchFile());
}
BENCHMARK(BM_PrefsSaveUnchanged)->Arg(256)->Unit(benchmark::kMicrosecond);

// The same buffer is passed each round, so allocating and filling it stay out of the time. The
// byte count set at the end makes the report show throughput, comparable between 4 KiB and 256
// KiB.
void BM_StreamMixByteData(benchmark::State& state) {
    std::vector<std::uint8_t> data(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        Lorq::MixTool::StreamMixByteData(data, "r8Lw2Nq5x");
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_StreamMixByteData)->Arg(4 << 10)->Arg(256 << 10);

} // namespace
