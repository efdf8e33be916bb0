#include "engine/core/Screen.h"
#include "engine/ads/AdSimulator.h"

#include <algorithm>
#include <deque>
#include <map>
#include <random>

#include "engine/app/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/json/JsonError.h"
#include "engine/core/Screen.h"

namespace Eng {

namespace {

enum class UnitState { Idle, Loading, Ready };

struct Unit {
    bool rewarded = false;
    UnitState state = UnitState::Idle;
    std::int64_t expireAfterFrame = -1;  // "not_ready": ready up to this frame only
};

struct Pending {
    double due = 0;
    std::function<void()> fire;
};

struct RunningShow {
    bool active = false;
    bool rewarded = false;
    std::string unitId;
    std::string outcome;
    double start = 0;
    double end = 0;
};

struct SimState {
    AdSimulatorConfig config;
    std::mt19937 random{1};
    std::size_t nextLoad = 0, nextShow = 0;
    std::string sdkKey, userId;
    bool initialized = false;
    int initCount = 0, showCount = 0;
    std::map<std::string, Unit> units;
    std::deque<Pending> pending;
    RunningShow show;
    AdSimulator::Overlay overlay;
    std::function<void(const AdSimulator::Overlay&)> drawHook;
    std::uint64_t joinedBoot = 0;
    int inputCallback = -1, renderCallback = -1;
};

SimState& S() {
    static SimState state;
    return state;
}

double Now() { return Time::unscaledTime(); }

void Pump();
void Draw();

// Joins the player loop once per engine boot; a new boot also forgets the last boot's ads.
void Join() {
    SimState& s = S();
    if (s.joinedBoot == Application::bootId()) return;
    s.joinedBoot = Application::bootId();
    s.initialized = false;
    s.units.clear();
    s.pending.clear();
    s.show = {};
    s.overlay = {};
    s.inputCallback = Application::AddLoopCallback(LoopPhase::Input, Pump);
    s.renderCallback = Application::AddLoopCallback(LoopPhase::Render, Draw);
}

void Later(double pDelay, std::function<void()> pFire) {
    Join();
    S().pending.push_back({Now() + std::max(0.0, pDelay), std::move(pFire)});
}

AdInfo InfoFor(const std::string& pUnitId) {
    AdInfo info;
    info.adUnitIdentifier = pUnitId;
    info.networkName = "Simulator";
    info.networkPlacement = "simulated-" + pUnitId;
    info.revenue = 0.01;
    return info;
}

bool KnownOutcome(const std::string& pName) {
    static const char* kNames[] = {"watch", "reward_before_hidden", "reward_after_hidden", "closed_early", "display_failed", "not_ready"};
    return std::find(std::begin(kNames), std::end(kNames), pName) != std::end(kNames);
}

std::string NextShowOutcome(bool pConsume) {
    SimState& s = S();
    if (s.nextShow >= s.config.shows.size()) return "watch";
    const std::string outcome = s.config.shows[s.nextShow];
    if (pConsume) ++s.nextShow;
    return outcome;
}

void Load(const std::string& pUnitId, bool pRewarded) {
    SimState& s = S();
    Join();
    Unit& unit = s.units[pUnitId];
    unit.rewarded = pRewarded;
    if (unit.state == UnitState::Loading) return;
    unit.state = UnitState::Loading;
    unit.expireAfterFrame = -1;
    bool fill;
    if (s.nextLoad < s.config.loads.size()) {
        fill = s.config.loads[s.nextLoad++] != "no_fill";
    } else {
        fill = std::uniform_real_distribution<float>(0, 1)(s.random) < s.config.fillRate;
    }
    Later(s.config.loadSeconds, [pUnitId, pRewarded, fill] {
        Unit& u = S().units[pUnitId];
        if (u.state != UnitState::Loading) return;
        const AdInfo info = InfoFor(pUnitId);
        if (fill) {
            u.state = UnitState::Ready;
            (pRewarded ? AdSimulator::onRewardedLoaded : AdSimulator::onInterstitialLoaded).Invoke(pUnitId, info);
        } else {
            u.state = UnitState::Idle;
            (pRewarded ? AdSimulator::onRewardedLoadFailed : AdSimulator::onInterstitialLoadFailed)
                .Invoke(pUnitId, AdErrorInfo{204, "No Fill"});
        }
    });
}

bool IsReady(const std::string& pUnitId, bool pRewarded) {
    SimState& s = S();
    auto it = s.units.find(pUnitId);
    if (it == s.units.end() || it->second.rewarded != pRewarded || it->second.state != UnitState::Ready) return false;
    Unit& unit = it->second;
    const std::int64_t frame = Time::frameCount();
    if (unit.expireAfterFrame >= 0 && frame > unit.expireAfterFrame) {
        unit.state = UnitState::Idle;
        unit.expireAfterFrame = -1;
        return false;
    }
    if (unit.expireAfterFrame < 0 && !s.show.active && NextShowOutcome(false) == "not_ready") {
        NextShowOutcome(true);
        unit.expireAfterFrame = frame;
    }
    return true;
}

void EndShow(bool pReward, bool pRewardFirst) {
    SimState& s = S();
    const RunningShow show = s.show;
    s.show = {};
    s.overlay = {};
    const AdInfo info = InfoFor(show.unitId);
    auto reward = [&] {
        if (pReward && show.rewarded) AdSimulator::onRewardedReceivedReward.Invoke(show.unitId, std::string("coins"), info);
    };
    if (pRewardFirst) reward();
    (show.rewarded ? AdSimulator::onRewardedHidden : AdSimulator::onInterstitialHidden).Invoke(show.unitId, info);
    if (!pRewardFirst) reward();
}

void Show(const std::string& pUnitId, bool pRewarded) {
    SimState& s = S();
    Join();
    const AdInfo info = InfoFor(pUnitId);
    auto it = s.units.find(pUnitId);
    const bool ready = it != s.units.end() && it->second.state == UnitState::Ready && it->second.rewarded == pRewarded;
    auto& failed = pRewarded ? AdSimulator::onRewardedDisplayFailed : AdSimulator::onInterstitialDisplayFailed;
    if (!ready || s.show.active) {
        Later(0, [pUnitId, info, &failed] { failed.Invoke(pUnitId, AdErrorInfo{-23, "Ad Not Ready"}, info); });
        return;
    }
    it->second.state = UnitState::Idle;  // an ad is shown once
    ++s.showCount;
    const std::string outcome = NextShowOutcome(true);
    if (outcome == "display_failed") {
        Later(0, [pUnitId, info, &failed] { failed.Invoke(pUnitId, AdErrorInfo{-4205, "Ad Display Failed"}, info); });
        return;
    }
    s.show.active = true;
    s.show.rewarded = pRewarded;
    s.show.unitId = pUnitId;
    s.show.outcome = outcome;
    s.show.start = Now();
    s.show.end = Now() + (outcome == "closed_early" ? s.config.showSeconds / 2 : s.config.showSeconds);
    s.overlay.visible = true;
    s.overlay.rewarded = pRewarded;
    s.overlay.unitId = pUnitId;
    s.overlay.secondsLeft = static_cast<int>(s.config.showSeconds + 0.999f);
    Later(0, [pUnitId, pRewarded, info] {
        if (pRewarded) AdSimulator::onRewardedDisplayed.Invoke(pUnitId, info);
        else AdSimulator::onInterstitialDisplayed.Invoke(pUnitId, info);
        AdSimulator::onAdRevenuePaid.Invoke(pUnitId, info);
    });
}

void Pump() {
    SimState& s = S();
    const double now = Now();
    // Callbacks due now, in the order they were caused; those they cause wait for the next pass.
    const std::size_t queued = s.pending.size();
    for (std::size_t k = 0; k < queued && !s.pending.empty(); ++k) {
        Pending item = std::move(s.pending.front());
        s.pending.pop_front();
        if (item.due > now) s.pending.push_back(std::move(item));
        else item.fire();
    }
    if (!s.show.active) return;
    const double left = s.show.start + s.config.showSeconds - now;
    s.overlay.secondsLeft = std::max(0, static_cast<int>(left + 0.999));
    if (!Application::isHeadless()) {
        // In a window the player closes the ad; the countdown only decides the reward.
        if (Input::GetMouseButtonUp(0)) {
            const Vector3 at = Input::mousePosition();
            const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
            if (at.x >= w * (1 - AdSimulator::kCloseButtonSize) && at.y >= h * (1 - AdSimulator::kCloseButtonSize)) AdSimulator::PressClose();
        }
        return;
    }
    if (now + 1e-9 < s.show.end) return;
    const std::string outcome = s.show.outcome;
    if (outcome == "closed_early") EndShow(false, true);
    else EndShow(true, outcome != "reward_after_hidden");
}

void Draw() {
    SimState& s = S();
    if (s.overlay.visible && s.drawHook) s.drawHook(s.overlay);
}

} // namespace

AdSimulatorConfig AdSimulatorConfig::FromJson(const nlohmann::ordered_json& pJson) {
    AdSimulatorConfig config;
    if (pJson.is_null()) return config;
    if (!pJson.is_object()) throw JsonError("adSimulator: expected an object");
    auto number = [&](const char* pName, auto& pOut, double pMin) {
        auto it = pJson.find(pName);
        if (it == pJson.end()) return;
        if (!it->is_number() || it->template get<double>() < pMin)
            throw JsonError(std::string("adSimulator.") + pName + ": expected a number not below " + std::to_string(pMin));
        pOut = it->template get<std::decay_t<decltype(pOut)>>();
    };
    number("initSeconds", config.initSeconds, 0);
    number("loadSeconds", config.loadSeconds, 0);
    number("fillRate", config.fillRate, 0);
    number("showSeconds", config.showSeconds, 0);
    number("seed", config.seed, 0);
    if (config.fillRate > 1) throw JsonError("adSimulator.fillRate: expected a number from 0 to 1");
    auto list = [&](const char* pName, std::vector<std::string>& pOut, auto pValid) {
        auto it = pJson.find(pName);
        if (it == pJson.end()) return;
        if (!it->is_array()) throw JsonError(std::string("adSimulator.") + pName + ": expected a list of names");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const auto& item = (*it)[i];
            if (!item.is_string() || !pValid(item.template get<std::string>()))
                throw JsonError(std::string("adSimulator.") + pName + "[" + std::to_string(i) + "]: unknown outcome " + item.dump());
            pOut.push_back(item.template get<std::string>());
        }
    };
    list("loads", config.loads, [](const std::string& n) { return n == "fill" || n == "no_fill"; });
    list("shows", config.shows, KnownOutcome);
    return config;
}

void AdSimulator::Configure(AdSimulatorConfig pConfig) {
    SimState& s = S();
    s.config = std::move(pConfig);
    s.random.seed(s.config.seed);
    s.nextLoad = s.nextShow = 0;
}

const AdSimulatorConfig& AdSimulator::config() { return S().config; }

void AdSimulator::SetSdkKey(const std::string& pKey) { S().sdkKey = pKey; }
void AdSimulator::SetUserId(const std::string& pUserId) { S().userId = pUserId; }

void AdSimulator::InitializeSdk() {
    Join();
    ++S().initCount;
    Later(S().config.initSeconds, [] {
        S().initialized = true;
        onSdkInitialized.Invoke();
    });
}

bool AdSimulator::IsInitialized() { return S().initialized; }

void AdSimulator::LoadInterstitial(const std::string& pUnitId) { Load(pUnitId, false); }
bool AdSimulator::IsInterstitialReady(const std::string& pUnitId) { return IsReady(pUnitId, false); }
void AdSimulator::ShowInterstitial(const std::string& pUnitId, const std::string&, const std::string&) { Show(pUnitId, false); }
void AdSimulator::LoadRewardedAd(const std::string& pUnitId) { Load(pUnitId, true); }
bool AdSimulator::IsRewardedAdReady(const std::string& pUnitId) { return IsReady(pUnitId, true); }
void AdSimulator::ShowRewardedAd(const std::string& pUnitId, const std::string&, const std::string&) { Show(pUnitId, true); }

const AdSimulator::Overlay& AdSimulator::overlay() { return S().overlay; }
void AdSimulator::SetDrawHook(std::function<void(const Overlay&)> pHook) { S().drawHook = std::move(pHook); }

void AdSimulator::PressClose() {
    SimState& s = S();
    if (!s.show.active) return;
    const bool watched = Now() + 1e-9 >= s.show.start + s.config.showSeconds;
    EndShow(watched && s.show.outcome != "closed_early", s.show.outcome != "reward_after_hidden");
}

const std::string& AdSimulator::sdkKey() { return S().sdkKey; }
const std::string& AdSimulator::userId() { return S().userId; }
int AdSimulator::initCount() { return S().initCount; }
int AdSimulator::showCount() { return S().showCount; }

void AdSimulator::Reset() {
    SimState& s = S();
    SimState fresh;
    // The loop callbacks of this boot stay: they only pump the (now empty) state.
    fresh.joinedBoot = s.joinedBoot;
    fresh.inputCallback = s.inputCallback;
    fresh.renderCallback = s.renderCallback;
    s = std::move(fresh);
    onSdkInitialized.Clear();
    onInterstitialLoaded.Clear();
    onInterstitialLoadFailed.Clear();
    onInterstitialDisplayFailed.Clear();
    onInterstitialDisplayed.Clear();
    onInterstitialHidden.Clear();
    onRewardedLoaded.Clear();
    onRewardedLoadFailed.Clear();
    onRewardedDisplayFailed.Clear();
    onRewardedDisplayed.Clear();
    onRewardedClicked.Clear();
    onRewardedHidden.Clear();
    onRewardedReceivedReward.Clear();
    onAdRevenuePaid.Clear();
}

} // namespace Eng
