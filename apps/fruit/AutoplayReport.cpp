#include "AutoplayReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/AtomicFile.h"

namespace Fruit {

double AutoplayReport::MeanScore() const {
    if (rounds.empty()) return 0;
    double sum = 0;
    for (const RoundRecord& r : rounds) sum += r.score;
    return sum / static_cast<double>(rounds.size());
}

int AutoplayReport::BestScore() const {
    int best = 0;
    for (const RoundRecord& r : rounds) best = std::max(best, r.score);
    return best;
}

double AutoplayReport::FramesPerWallSecond() const { return wallSeconds > 0 ? static_cast<double>(frames) / wallSeconds : 0; }

std::string AutoplayReport::ToJson() const {
    nlohmann::ordered_json out;
    out["seed"] = seed;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        const RoundRecord& r = rounds[i];
        list.push_back({{"round", i + 1},
                        {"score", r.score},
                        {"drops", r.drops},
                        {"merges", r.merges},
                        {"largest_kind", r.largestKind},
                        {"game_seconds", std::round(r.gameSeconds * 100) / 100},
                        {"bombs", r.bombs},
                        {"ads", r.ads}});
    }
    out["rounds"] = std::move(list);
    out["summary"] = {{"rounds", rounds.size()},
                      {"mean_score", std::round(MeanScore() * 100) / 100},
                      {"best_score", BestScore()},
                      {"frames", frames},
                      {"wall_seconds", std::round(wallSeconds * 1000) / 1000},
                      {"frames_per_wall_second", std::round(FramesPerWallSecond() * 10) / 10},
                      {"peak_memory_kb", peakMemoryKb}};
    return out.dump(2) + "\n";
}

std::string AutoplayReport::Summary() const {
    return fmt::format(
        "fruit: autoplay {} rounds, seed {}, mean score {:.1f}, best {}, {} frames in {:.2f} s wall ({:.0f} frames/s), peak memory {} MB",
        rounds.size(), seed, MeanScore(), BestScore(), frames, wallSeconds, FramesPerWallSecond(), peakMemoryKb / 1024);
}

bool AutoplayReport::Write(const std::string& pPath) const {
    std::string error;
    if (Eng::AtomicFile::Write(pPath, ToJson(), error)) return true;
    std::fprintf(stderr, "fruit: cannot write the report %s: %s\n", pPath.c_str(), error.c_str());
    return false;
}

std::int64_t AutoplayReport::PeakMemoryKb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss; // kilobytes on Linux
}

} // namespace Fruit
