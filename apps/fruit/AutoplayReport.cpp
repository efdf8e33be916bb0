/*
 * Holds the figures of an autoplay run, turns them into JSON and a one-line summary, and reads
 * that JSON back so that the parts of a split run can be joined. The path for a part is Write in
 * the process that played it, then Parse and Append in the process that joins them. Round numbers
 * start at 1 in text and at 0 in firstRound, and each conversion happens here. Means, best score
 * and frame rate are computed on demand from the stored fields, so they stay right after an
 * Append.
 */
#include "AutoplayReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/AtomicFile.h"

namespace Fruit {

// Zero for a report without rounds, which would otherwise divide by zero.
double AutoplayReport::MeanScore() const {
    if (rounds.empty()) return 0;
    double sum = 0;
    for (const RoundRecord& r : rounds) sum += r.score;
    return sum / static_cast<double>(rounds.size());
}

// The search starts from 0, so that is also the answer when there are no rounds.
int AutoplayReport::BestScore() const {
    int best = 0;
    for (const RoundRecord& r : rounds) best = std::max(best, r.score);
    return best;
}

// Zero while no wall time has been set, so the JSON and the summary get a finite number.
double AutoplayReport::FramesPerWallSecond() const { return wallSeconds > 0 ? static_cast<double>(frames) / wallSeconds : 0; }

// The ordered JSON type keeps the keys in the order they are set here, so equal reports give equal
// text.
std::string AutoplayReport::ToJson() const {
    nlohmann::ordered_json out;
    out["seed"] = seed;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        const RoundRecord& r = rounds[i];
        // With firstRound 20 the first record is written as round 21. Game seconds keep two
        // decimals (12.3456 becomes 12.35), so Parse gets the rounded value back.
        list.push_back({{"round", static_cast<std::size_t>(firstRound) + i + 1},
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

// Fills a local report and moves it to pOut at the very end, so a failure halfway leaves pOut
// untouched.
bool AutoplayReport::Parse(const std::string& pText, AutoplayReport& pOut, std::string& pError) {
    // The last argument turns parse exceptions off; broken text comes back as a discarded value
    // instead.
    const nlohmann::json json = nlohmann::json::parse(pText, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        pError = "not a JSON object";
        return false;
    }
    // A missing key or a value of the wrong type throws from at() or get(), and the one catch
    // below turns it into pError.
    try {
        AutoplayReport report;
        report.seed = json.at("seed").get<unsigned>();
        const nlohmann::json& list = json.at("rounds");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const nlohmann::json& r = list[i];
            const int number = r.at("round").get<int>();
            // The first entry sets where the part begins, and the others must count up from it:
            // after round 21 (firstRound 20) the entry at i = 1 has to be 22. An empty list leaves
            // firstRound at 0.
            if (i == 0) report.firstRound = number - 1;
            if (number != report.firstRound + static_cast<int>(i) + 1) {
                pError = fmt::format("round {} follows round {}", number, report.firstRound + static_cast<int>(i));
                return false;
            }
            report.rounds.push_back({.score = r.at("score").get<int>(),
                                     .drops = r.at("drops").get<int>(),
                                     .merges = r.at("merges").get<int>(),
                                     .largestKind = r.at("largest_kind").get<int>(),
                                     .gameSeconds = r.at("game_seconds").get<double>(),
                                     .bombs = r.at("bombs").get<int>(),
                                     .ads = r.at("ads").get<int>()});
        }
        const nlohmann::json& summary = json.at("summary");
        report.frames = summary.at("frames").get<std::int64_t>();
        report.wallSeconds = summary.at("wall_seconds").get<double>();
        report.peakMemoryKb = summary.at("peak_memory_kb").get<std::int64_t>();
        pOut = std::move(report);
        return true;
    } catch (const nlohmann::json::exception& e) {
        pError = e.what();
        return false;
    }
}

// Both checks come before any change, so a refused part leaves this report as it was. wallSeconds
// is not added up: parts played side by side overlap in time.
bool AutoplayReport::Append(const AutoplayReport& pNext, std::string& pError) {
    if (pNext.seed != seed) {
        pError = fmt::format("its seed is {}, not {}", pNext.seed, seed);
        return false;
    }
    // A report with firstRound 0 and 5 rounds expects index 5, which the message shows as round 6.
    const int expected = firstRound + static_cast<int>(rounds.size());
    if (pNext.firstRound != expected) {
        pError = fmt::format("it starts at round {}, not {}", pNext.firstRound + 1, expected + 1);
        return false;
    }
    rounds.insert(rounds.end(), pNext.rounds.begin(), pNext.rounds.end());
    frames += pNext.frames;
    peakMemoryKb = std::max(peakMemoryKb, pNext.peakMemoryKb);
    return true;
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

// Gives 0 when the system cannot tell.
std::int64_t AutoplayReport::PeakMemoryKb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss; // kilobytes on Linux
}

} // namespace Fruit
