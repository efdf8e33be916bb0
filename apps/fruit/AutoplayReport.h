#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Fruit {

// What one autoplayed round did.
struct RoundRecord {
    int score = 0;
    int drops = 0;
    int merges = 0;
    int largestKind = 0;
    double gameSeconds = 0;
    int bombs = 0;
    int ads = 0;
};

// The autoplay report: one record per round and a summary. Everything but the host fields
// (wall time, frames per wall second, peak memory) follows from the seed alone.
class AutoplayReport {
public:
    std::vector<RoundRecord> rounds;
    std::int64_t frames = 0;
    double wallSeconds = 0;
    std::int64_t peakMemoryKb = 0;
    unsigned seed = 0;
    // The run's index of rounds[0]: a process that plays part of a run numbers its rounds as the
    // whole run does.
    int firstRound = 0;

    double MeanScore() const;
    int BestScore() const;
    double FramesPerWallSecond() const;

    std::string ToJson() const;
    // One line for people: rounds, mean and best score, frames per wall second.
    std::string Summary() const;
    // Writes the JSON through a temporary file; false (and a message on stderr) on failure.
    bool Write(const std::string& pPath) const;
    // Reads a report ToJson wrote; false with the reason in pError when the text is not one.
    static bool Parse(const std::string& pText, AutoplayReport& pOut, std::string& pError);
    // Adds the rounds of a report of the same seed that follows on (its first round is the next
    // one here) and its frames; keeps the larger peak memory. False with the reason otherwise.
    bool Append(const AutoplayReport& pNext, std::string& pError);

    // The process's peak resident memory in kilobytes.
    static std::int64_t PeakMemoryKb();
};

} // namespace Fruit
