// The ad module's per-frame step and one whole show (request, show step, end, reload request),
// through the mediation runtime over the simulated network.
#include <benchmark/benchmark.h>

#include <fstream>

#include "framework/ads/AdComponents.h"
#include "framework/ads/AdManager.h"
#include "framework/ads/AdRuntimeBase.h"
#include "framework/app/TovlinApp.h"
#include "framework/platform/PlatformComponents.h"
#include "framework/platform/SettingManager.h"
#include "support/TestHost.h"

namespace {

// Ten rewarded and ten interstitial units, all loaded.
std::unique_ptr<LorqTest::TestHost> LoadedHost() {
    auto host = std::make_unique<LorqTest::TestHost>();
    std::string ids;
    for (int i = 0; i < 10; ++i) ids += (i ? ";u" : "u") + std::to_string(i);
    std::string full;
    for (int i = 0; i < 10; ++i) full += (i ? ";f" : "f") + std::to_string(i);
    const auto file = host->persistentDir().parent_path() / "settings.json";
    std::ofstream(file) << R"({"allSetting":[{"name":"Max","group":"Ad","param":[{"android":"k|)" << ids << "|" << full
                        << R"("}]}],"adSimulator":{"loadSeconds":0.1,"showSeconds":0}})";
    Lorq::SettingManager::UseSettingsFile(file.string());
    Lorq::PlatformComponents::ApplySettings();
    Lorq::AdComponents::ApplySettings();
    Lorq::TovlinApp::Ad()->StartInit();
    host->AdvanceGame(2);
    return host;
}

void BM_AdFrameStepIdle(benchmark::State& state) {
    auto host = LoadedHost();
    auto runtime = Lorq::TovlinApp::Ad()->runtime();
    for (auto _ : state) runtime->UpdateFrame();
    state.counters["units"] = static_cast<double>(runtime->allInst().Count());
    host.reset();
    Lorq::SettingManager::UseSettingsFile("");
}
BENCHMARK(BM_AdFrameStepIdle);

void BM_AdHasFullOverTwentyUnits(benchmark::State& state) {
    auto host = LoadedHost();
    bool any = false;
    for (auto _ : state) benchmark::DoNotOptimize(any = Lorq::TovlinApp::Ad()->HasFull());
    host.reset();
    Lorq::SettingManager::UseSettingsFile("");
}
BENCHMARK(BM_AdHasFullOverTwentyUnits);

// One rewarded show from request to result, frames included (a show takes a few frames).
void BM_AdWholeShow(benchmark::State& state) {
    auto host = LoadedHost();
    long watched = 0;
    for (auto _ : state) {
        Lorq::TovlinApp::Ad()->ShowVideo([&](Lorq::AdErrorCode e) { watched += e == Lorq::AdErrorCode::None; });
        host->Frame(8);
        host->AdvanceGame(0.2f); // the unit reloads
    }
    state.counters["watched"] = static_cast<double>(watched);
    host.reset();
    Lorq::SettingManager::UseSettingsFile("");
}
BENCHMARK(BM_AdWholeShow)->Iterations(200);

} // namespace
