#pragma once
#include <cstdint>

namespace Fruit {

// The seed of one autoplayed round, from the run's seed and the round's index (0 for the first):
// every random source a round uses starts from it, so round k plays the same in whichever
// process plays it. Streams tell apart the sources of one round. A SplitMix64 finaliser spreads
// neighbouring seeds and rounds over the whole range.
constexpr std::uint32_t RoundSeed(std::uint32_t pSeed, std::int64_t pRound, std::uint32_t pStream = 0) {
    std::uint64_t z = (static_cast<std::uint64_t>(pSeed) << 32) ^ static_cast<std::uint64_t>(pRound) ^
        (static_cast<std::uint64_t>(pStream) * 0xD6E8FEB86659FD93ULL);
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<std::uint32_t>(z ^ (z >> 31));
}

} // namespace Fruit
