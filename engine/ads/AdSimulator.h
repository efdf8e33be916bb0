#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Eng {

class Renderer;

// What the mediation network tells about one ad.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    double revenue = 0;
};

struct AdErrorInfo {
    int code = 0;
    std::string message;
};

// One callback list of the mediation SDK; handlers are called in subscription order.
template <class... A>
class AdCallback {
public:
    int Add(std::function<void(A...)> pHandler) {
        mHandlers.emplace_back(++mNextId, std::move(pHandler));
        return mNextId;
    }
    void Remove(int pId) {
        std::erase_if(mHandlers, [pId](const auto& h) { return h.first == pId; });
    }
    int Count() const { return static_cast<int>(mHandlers.size()); }
    void Clear() { mHandlers.clear(); }
    void Invoke(const A&... pArgs) const {
        auto handlers = mHandlers; // a handler may subscribe or unsubscribe
        for (const auto& h : handlers) h.second(pArgs...);
    }

private:
    std::vector<std::pair<int, std::function<void(A...)>>> mHandlers;
    int mNextId = 0;
};

// How the simulated network behaves. Read from the "adSimulator" object of the settings:
//   { "initSeconds": 0, "loadSeconds": 1, "fillRate": 1, "showSeconds": 5, "seed": 1,
//     "loads": ["no_fill", "fill"], "shows": ["closed_early", "watch"] }
// Each load takes the next entry of "loads" ("fill" or "no_fill"), each show the next entry of
// "shows"; when a list is used up, loads fill with probability fillRate and shows are watched.
// Show outcomes:
//   "watch"                 displayed; after showSeconds a rewarded ad pays its reward, then hides
//   "reward_before_hidden"  the same, said explicitly
//   "reward_after_hidden"   displayed; after showSeconds it hides, then pays the reward
//   "closed_early"          displayed; closed after half of showSeconds, without a reward
//   "display_failed"        the display fails (next frame)
//   "not_ready"             the loaded ad expires before it can be shown: it answers ready when it
//                           is chosen and not ready from the next frame on
struct AdSimulatorConfig {
    float initSeconds = 0;
    float loadSeconds = 1;
    float fillRate = 1;
    float showSeconds = 5;
    std::uint32_t seed = 1;
    std::vector<std::string> loads;
    std::vector<std::string> shows;

    // Throws Eng::JsonError naming the member that is wrong.
    static AdSimulatorConfig FromJson(const nlohmann::ordered_json& pJson);
};

// Desktop stand-in for the mediation SDK: the operations and callbacks an ad runtime uses, on
// the engine's clock. Loads succeed after loadSeconds with the configured fill; a show runs for
// showSeconds of frame time (unscaled). A show owns the screen as a phone's ad activity does: from
// the frame after the show call to its end every pointer event and key press is the ad's (Input's
// screen capture), and the application is paused (PauseReason::Covered) from the frame the ad
// appears. In a window the show covers the screen with a labelled test ad, a countdown and a close
// button (a press and release on it closes the ad), drawn through the draw hook; a rewarded ad
// closed before the countdown ends pays no reward. Headless, shows complete by themselves. Callbacks arrive on the
// main thread at the start of a frame, never inside the call that caused them. Nothing here talks
// to a network.
class AdSimulator {
public:
    static void Configure(AdSimulatorConfig pConfig);
    static const AdSimulatorConfig& config();

    static void SetSdkKey(const std::string& pKey);
    static void SetUserId(const std::string& pUserId);
    static void InitializeSdk();
    static bool IsInitialized();

    static void LoadInterstitial(const std::string& pUnitId);
    static bool IsInterstitialReady(const std::string& pUnitId);
    static void ShowInterstitial(const std::string& pUnitId, const std::string& pPlacement = "", const std::string& pCustomData = "");
    static void LoadRewardedAd(const std::string& pUnitId);
    static bool IsRewardedAdReady(const std::string& pUnitId);
    static void ShowRewardedAd(const std::string& pUnitId, const std::string& pPlacement = "", const std::string& pCustomData = "");

    static inline AdCallback<> onSdkInitialized;
    static inline AdCallback<std::string, AdInfo> onInterstitialLoaded;
    static inline AdCallback<std::string, AdErrorInfo> onInterstitialLoadFailed;
    static inline AdCallback<std::string, AdErrorInfo, AdInfo> onInterstitialDisplayFailed;
    static inline AdCallback<std::string, AdInfo> onInterstitialDisplayed;
    static inline AdCallback<std::string, AdInfo> onInterstitialHidden;
    static inline AdCallback<std::string, AdInfo> onRewardedLoaded;
    static inline AdCallback<std::string, AdErrorInfo> onRewardedLoadFailed;
    static inline AdCallback<std::string, AdErrorInfo, AdInfo> onRewardedDisplayFailed;
    static inline AdCallback<std::string, AdInfo> onRewardedDisplayed;
    static inline AdCallback<std::string, AdInfo> onRewardedClicked;
    static inline AdCallback<std::string, AdInfo> onRewardedHidden;
    static inline AdCallback<std::string, std::string, AdInfo> onRewardedReceivedReward; // unit, reward label, info
    static inline AdCallback<std::string, AdInfo> onAdRevenuePaid;

    // The test ad on screen, for drawing and for the close button.
    struct Overlay {
        bool visible = false;
        bool rewarded = false;
        std::string unitId;
        int secondsLeft = 0;
    };
    static const Overlay& overlay();
    // Draws the overlay once per frame while it is visible in a window; without a hook the
    // default overlay (DrawOverlay) is drawn on the screen renderer.
    static void SetDrawHook(std::function<void(const Overlay&)> pHook);
    // The default overlay of the running show, into pTarget (nothing when none is shown): a
    // cover, a panel (gold for rewarded, blue for interstitial) labelled "Test ad" with the kind
    // and unit, the countdown as text and as a shrinking bar, and the close button (red while
    // closing forfeits the reward). Headless runs may call it for a screenshot.
    static void DrawOverlay(Renderer& pTarget);
    // The overlay's text lines in drawing order: "Test ad", the kind and unit, the countdown,
    // the close button's label. Empty when no ad is shown.
    static std::vector<std::string> overlayLabels();
    // The overlay's close button: ends the running show (window mode, or a test).
    static void PressClose();
    // Who ends a show: the player with the close button (true) or the countdown (false). Unset, it
    // is the countdown where ads end by themselves (headless, or a bot in the browser) and the
    // player elsewhere; a replay sets what its recording had.
    // Reset keeps it: it belongs to the run, not to one SDK session.
    static void SetClosedByPlayer(std::optional<bool> pByPlayer);
    static bool closedByPlayer();
    // The close button: a square in the top-right corner, this fraction of the shorter screen side.
    static constexpr float kCloseButtonSize = 0.12f;

    // What the runtime asked for (tests and the README's walk-through).
    static const std::string& sdkKey();
    static const std::string& userId();
    static int initCount();
    static int showCount();

    // Back to a fresh SDK: not initialised, no ads, no callbacks, default behaviour.
    static void Reset();
};

} // namespace Eng
