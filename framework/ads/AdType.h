#pragma once
#include <string>

namespace Lorq {

// The kinds of ad the framework shows.
enum class AdType : int { Splash = 1, Full = 2, Reward = 3, Native = 4 };

// The one result a show request reports. None means the ad was watched to its end.
enum class AdErrorCode : int { None = 0, Loading = 1, DisplayErr = 2, NoInst = 3, NoReward = 4 };

// What happened during one show (bit flags).
enum class AdShowResult : int {
    None = 0,
    Expire = 1,
    Shown = 2,
    Clicked = 4,
    FailedToPlay = 8,
    ReceivedReward = 16,
    Closed = 32,
    Impression = 64,
    Failure = 128,
};
constexpr AdShowResult operator|(AdShowResult pLeft, AdShowResult pRight) {
    return static_cast<AdShowResult>(static_cast<int>(pLeft) | static_cast<int>(pRight));
}
constexpr bool HasFlag(AdShowResult pSet, AdShowResult pFlag) { return (static_cast<int>(pSet) & static_cast<int>(pFlag)) != 0; }

enum class AdLoadResult : int { Success = 1, Failed = 2 };

// Life of one ad instance. The odd values are request states: an instance enters one together
// with a place in its runtime's request queue, and the per-frame step settles it.
enum class AdLifeStatus : int {
    None = 0,
    LoadIn = 1,
    Loading = 2,
    LoadEnd = 3,
    Loaded = 4,
    ReLoadIn = 5,
    ReLoad = 6,
    ShowIn = 7,
    Showing = 8,
    ShowEnd = 9,
};
const char* AdLifeStatusName(AdLifeStatus pStatus);
const char* AdErrorCodeName(AdErrorCode pCode);

// Passed through to the runtime and kept on the chosen instance for the show.
struct AdShowParam {
    std::string customData;
    std::string placement;
};

struct AdLoadParam {
    std::string customId;
};

// Result of an offer-wall show.
struct OfferWallShowData {
    bool isError = false;
    std::string credits;
    std::string totalCredits;
    // "isError=True credits <c> totalCredits <t>"
    std::string ToString() const;
};

} // namespace Lorq
