#pragma once

namespace ZK::Fruit::Vimble {

// The game's ids: counters of the save file, reward kinds, interstitial placements.
struct GConst {
    static constexpr int kPlayCountId = 1; // rounds started
    static constexpr int kLoginTimes = 2;  // game entries
    static constexpr int kRankCode = 3;    // the leaderboard's base score
    static constexpr int kTokenId = 3001;
    static constexpr int kCoinId = 3002;
    static constexpr int kTicketId = 3003;
    static constexpr int kStarId = 3004;    // counted in the save file's counters
    static constexpr int kFullClose = 1001; // interstitial placement "close"
};

} // namespace ZK::Fruit::Vimble
