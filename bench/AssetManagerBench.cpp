// N requests for assets of one closed bundle in one frame, answered through the asset manager:
// the bundle is opened once however large N is. Compare BM_AssetManagerRequestsOneBundle/1 with
// /100: the "opens" counter stays 1 per round and the time grows by the callbacks, not by opens.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "framework/app/ModuleHub.h"
#include "framework/base/GameConst.h"
#include "framework/resources/AssetLoadTask.h"
#include "framework/resources/AssetManager.h"
#include "framework/resources/LoadHelper.h"
#include "support/TestHost.h"

namespace {

using namespace Lorq;
namespace fs = std::filesystem;

// Requests beyond this count ask for the same names again.
constexpr int kAssetCount = 4;

// Writes one bundle of small text assets, a0 to a3, and the index bundle whose manifest names it.
// The same file string serves as the name on disk and as the manifest's key, so the two cannot
// drift apart.
void WriteBundles(const fs::path& pRes, const std::string& pModule) {
    fs::create_directories(pRes);
    Eng::BundleWriter bundle(GameConst::kBundleOffset);
    for (int i = 0; i < kAssetCount; ++i) bundle.Add("a" + std::to_string(i), Eng::AssetKind::Text, std::string(2048, 'x'));
    const std::string file = LoadHelper::GetAbFullName(AssetSubType::Thing, pModule);
    bundle.WriteFile((pRes / file).string());
    Eng::BundleWriter index(GameConst::kBundleOffset);
    index.Add(Eng::AssetBundleManifest::kAssetName, Eng::AssetKind::Manifest, Eng::AssetBundleManifest::Write({{file, {}}}));
    index.WriteFile((pRes / (LoadHelper::PathToAbName(GameConst::kAbIndex) + ".mn")).string());
}

// Times a round from the first request to the last callback. The requests are all made before a
// frame is run, so they are pending together unless LoadAsset answers at once.
void BM_AssetManagerRequestsOneBundle(benchmark::State& state) {
    const int requests = static_cast<int>(state.range(0));
    LorqTest::TestHost host;
    WriteBundles(host.streamingDir() / "res", "bench");
    AssetManager* am = ModuleHub::Asset();
    int answered = 0;
    // Counts answers without looking at the response, so it shows that a request was answered, not
    // that it succeeded.
    AssetCallback count = [&answered](IAssestResponse*) { ++answered; };
    std::int64_t opens = 0, rounds = 0;

    for (auto _ : state) {
        answered = 0;
        // openCount is a running total; the difference across the round gives that round's opens.
        const int before = AssetLoadTask::openCount();
        // The remainder cycles through the assets: with 100 requests, a0 to a3 are each asked for
        // 25 times.
        for (int i = 0; i < requests; ++i) am->LoadAsset(AssetSubType::Thing, "bench", "a" + std::to_string(i % kAssetCount), count);
        while (answered < requests) host.Frame();
        opens += AssetLoadTask::openCount() - before;
        ++rounds;

        state.PauseTiming();
        // Drops the bundle and runs frames until no asset object is left, so the next round cannot
        // be answered from kept assets. The timer is paused, as this is not part of the measured
        // cost.
        am->DelBundle(AssetSubType::Thing, "bench");
        while (am->assetObjectCount() > 0) host.Frame();
        state.ResumeTiming();
    }
    // The mean per round: 50 opens in 50 rounds show as 1.
    state.counters["opens"] = benchmark::Counter(static_cast<double>(opens) / static_cast<double>(rounds));
    state.counters["requests"] = requests;
}
BENCHMARK(BM_AssetManagerRequestsOneBundle)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// Requests for an asset already kept: answered inside LoadAsset, no task, no bundle access.
void BM_AssetManagerKeptAsset(benchmark::State& state) {
    LorqTest::TestHost host;
    WriteBundles(host.streamingDir() / "res", "bench");
    AssetManager* am = ModuleHub::Asset();
    int answered = 0;
    AssetCallback count = [&answered](IAssestResponse*) { ++answered; };
    // This first load goes through frames and stays outside the timed loop, which then finds the
    // asset kept.
    am->LoadAsset(AssetSubType::Thing, "bench", "a0", count);
    while (answered < 1) host.Frame();
    // Built once here, so the loop does not time making the strings.
    const std::string module = "bench", asset = "a0";
    for (auto _ : state) am->LoadAsset(AssetSubType::Thing, module, asset, count);
    benchmark::DoNotOptimize(answered);
    // Closes the bundles opened here, so they do not stay open into a benchmark that runs later in
    // the same process.
    Eng::AssetBundle::UnloadAllAssetBundles(true);
}
BENCHMARK(BM_AssetManagerKeptAsset);

} // namespace
