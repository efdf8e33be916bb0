/*
 * Stands in for an ad SDK inside the engine: load results, display failures and display notices
 * reach the game later as events. All state but the close override sits in one SimState behind
 * S(). Later queues callbacks with due times; Pump, which Join hooks into the loop's input phase,
 * fires them and then moves the running show on. Show needs a unit that Load has made ready.
 * EndShow clears the show, uncovers the game and only then raises the hidden and reward events,
 * while Draw paints the overlay over each frame.
 */
#include "engine/ads/AdSimulator.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <random>
#include <tuple>

#include "engine/app/Application.h"
#include "engine/base/UniformDraw.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/json/Json.h"
#include "engine/json/JsonError.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/text/TextGenerator.h"

namespace Eng {

namespace {

// Load moves a unit to Loading; its callback moves it to Ready on a fill or back to Idle without
// one. Showing it, or a "not_ready" outcome running out, makes a Ready unit Idle again.
enum class UnitState { Idle, Loading, Ready };

// Pump skips pointer ids below -1, so no release it looks at can match this value.
constexpr int kNoPress = -1000;

// The kind is the one given to the latest Load. A unit loaded as rewarded is not ready as an
// interstitial, nor the other way round.
struct Unit {
    bool rewarded = false;
    UnitState state = UnitState::Idle;
    std::int64_t expireAfterFrame = -1; // "not_ready": ready up to this frame only
};

// A callback and the unscaled time from which it may run. Pump takes it off the queue before
// calling it.
struct Pending {
    double due = 0;
    std::function<void()> fire;
};

// The countdown runs from start for showSeconds, while end is when a show that closes itself is
// over. They differ for "closed_early": with showSeconds 5 the countdown is 5 s but end is start +
// 2.5.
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
    // Positions in the scripted loads and shows. They only move forward until Configure or Reset
    // puts them back to 0.
    std::size_t nextLoad = 0, nextShow = 0;
    std::string sdkKey, userId;
    bool initialized = false;
    int initCount = 0, showCount = 0;
    std::map<std::string, Unit> units;
    std::deque<Pending> pending;
    RunningShow show;
    AdSimulator::Overlay overlay;
    std::function<void(const AdSimulator::Overlay&)> drawHook;
    // Drawn labels by text and size (the countdown changes once a second).
    std::map<std::pair<std::string, int>, std::shared_ptr<Texture2D>> labels;
    std::map<std::tuple<std::string, int, int>, std::pair<std::string, int>> fits; // see Fitted
    std::uint64_t joinedBoot = 0;
    int inputCallback = -1;
    int showSerial = 0;        // counts shows, so a deferred step knows its own
    int closePress = kNoPress; // the pointer that went down on the close button
    bool covering = false;     // the application is paused for the show
};

// Built on first use, so it does not depend on the order in which other files' statics are set up.
SimState& S() {
    static SimState state;
    return state;
}

// Unscaled time, so slow motion or a time scale of 0 does not stretch an ad.
double Now() { return Time::unscaledTimeAsDouble(); }

void Pump();
void Draw(Renderer& pTarget);

// Joins the player loop once per engine boot; a new boot also forgets the last boot's ads.
void Join() {
    SimState& s = S();
    if (s.joinedBoot == Application::bootId()) return;
    s.joinedBoot = Application::bootId();
    // Only what belongs to the last boot's ads is dropped. The configuration, script positions,
    // counters, keys, draw hook and cached labels carry over.
    s.initialized = false;
    s.units.clear();
    s.pending.clear();
    s.show = {};
    s.overlay = {};
    s.covering = false;
    s.closePress = kNoPress;
    s.inputCallback = PlayerLoop::AddLoopCallback(LoopPhase::Input, Pump);
    // Drawn inside the frame, over the canvases and before the frame is presented.
    Renderer::SetOverlayDrawer(&Draw);
}

void Later(double pDelay, std::function<void()> pFire) {
    // Join has to come first: on a new boot it empties the queue, and an entry pushed before it
    // would be lost. A negative delay counts as 0, which still means a later Pump and never a call
    // from inside Later.
    Join();
    S().pending.push_back({Now() + std::max(0.0, pDelay), std::move(pFire)});
}

// Made from the unit id alone, so the load, display, revenue and hidden events of a unit carry
// equal data.
AdInfo InfoFor(const std::string& pUnitId) {
    AdInfo info;
    info.adUnitIdentifier = pUnitId;
    info.networkName = "Simulator";
    info.networkPlacement = "simulated-" + pUnitId;
    info.revenue = 0.01;
    return info;
}

// The names that a configuration may list under shows. Show and Pump treat a name they do not test
// for like "watch", so a new outcome needs its own branch there too.
bool KnownOutcome(const std::string& pName) {
    static const char* kNames[] = {"watch", "reward_before_hidden", "reward_after_hidden", "closed_early", "display_failed", "not_ready"};
    return std::find(std::begin(kNames), std::end(kNames), pName) != std::end(kNames);
}

// With pConsume false this only peeks, as IsReady does. Once the script is used up the answer
// stays "watch" and the position no longer moves.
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
    // A repeated call during loading queues no second callback and uses up no scripted result.
    if (unit.state == UnitState::Loading) return;
    // Loading a unit that is already Ready starts over: it is not ready again until the new load
    // fills.
    unit.state = UnitState::Loading;
    unit.expireAfterFrame = -1;
    bool fill;
    // The script is used first and random draws after it: at a fillRate of 0.25 a draw of 0.2
    // fills and 0.3 does not. The result is settled here, so scripted entries follow the order of
    // the Load calls and not the order of the callbacks.
    if (s.nextLoad < s.config.loads.size()) {
        fill = s.config.loads[s.nextLoad++] != "no_fill";
    } else {
        fill = UniformDraw::Float(s.random, 0, 1) < s.config.fillRate;
    }
    Later(s.config.loadSeconds, [pUnitId, pRewarded, fill] {
        Unit& u = S().units[pUnitId];
        if (u.state != UnitState::Loading) return;
        const AdInfo info = InfoFor(pUnitId);
        if (fill) {
            // The state changes before the event goes out, so a listener may show the ad right
            // away, or after a failure load again.
            u.state = UnitState::Ready;
            (pRewarded ? AdSimulator::onRewardedLoaded : AdSimulator::onInterstitialLoaded).Invoke(pUnitId, info);
        } else {
            u.state = UnitState::Idle;
            (pRewarded ? AdSimulator::onRewardedLoadFailed : AdSimulator::onInterstitialLoadFailed)
                .Invoke(pUnitId, AdErrorInfo{204, "No Fill"});
        }
    });
}

// More than a query, as it can use up a "not_ready" outcome. If that is next in the script at
// frame 100, the unit is ready for all of frame 100; asked at frame 101 it turns Idle, returns
// false and needs a new Load.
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
    // The test for a negative frame keeps repeated questions about this unit in one frame from
    // using up further entries. While a show is running the script is left alone.
    if (unit.expireAfterFrame < 0 && !s.show.active && NextShowOutcome(false) == "not_ready") {
        NextShowOutcome(true);
        unit.expireAfterFrame = frame;
    }
    return true;
}

// The ad covers the game as a phone's ad activity does: it takes every pointer event and the
// application is paused (OnApplicationPause) while it shows.
void Cover() {
    SimState& s = S();
    // Pausing happens once per cover, and Uncover lifts it with the same reason.
    if (s.covering) return;
    s.covering = true;
    PlayerLoop::SetPaused(true, PauseReason::Covered);
}

void Uncover() {
    SimState& s = S();
    // Input is released even if the show never covered the game: Show captures input at once, but
    // Cover runs only from a later callback, and the show may end in between.
    Input::SetScreenCapture(false);
    s.closePress = kNoPress;
    if (!s.covering) return;
    s.covering = false;
    PlayerLoop::SetPaused(false, PauseReason::Covered);
}

void EndShow(bool pReward, bool pRewardFirst) {
    SimState& s = S();
    // The show is copied and cleared before any event, so a listener can start the next show from
    // inside one.
    const RunningShow show = s.show;
    s.show = {};
    s.overlay = {};
    // The game is back before it hears how the show ended.
    Uncover();
    const AdInfo info = InfoFor(show.unitId);
    // The two calls below exclude each other, so at most one reward goes out, and none for an
    // interstitial.
    auto reward = [&] {
        if (pReward && show.rewarded) AdSimulator::onRewardedReceivedReward.Invoke(show.unitId, std::string("coins"), info);
    };
    if (pRewardFirst) reward();
    (show.rewarded ? AdSimulator::onRewardedHidden : AdSimulator::onInterstitialHidden).Invoke(show.unitId, info);
    if (!pRewardFirst) reward();
}

// Ends in one of three ways: refused because the unit is not ready or a show is running, failed by
// the script, or started. The caller hears of each through an event in a later pass, never during
// the call.
void Show(const std::string& pUnitId, bool pRewarded) {
    SimState& s = S();
    Join();
    const AdInfo info = InfoFor(pUnitId);
    auto it = s.units.find(pUnitId);
    const bool ready = it != s.units.end() && it->second.state == UnitState::Ready && it->second.rewarded == pRewarded;
    // Refers to a static event of the class, so the deferred lambdas can keep the reference after
    // this function has returned.
    auto& failed = pRewarded ? AdSimulator::onRewardedDisplayFailed : AdSimulator::onInterstitialDisplayFailed;
    // A refusal leaves the unit's state and the script untouched; a unit that was ready can still
    // be shown afterwards.
    if (!ready || s.show.active) {
        Later(0, [pUnitId, info, &failed] { failed.Invoke(pUnitId, AdErrorInfo{-23, "Ad Not Ready"}, info); });
        return;
    }
    it->second.state = UnitState::Idle; // an ad is shown once
    ++s.showCount;
    const std::string outcome = NextShowOutcome(true);
    // The unit is already Idle and the show counted, so a failed display also needs a new Load.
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
    // Adding 0.999 rounds up to whole seconds: 5 stays 5 and 4.2 becomes 5.
    s.overlay.secondsLeft = static_cast<int>(s.config.showSeconds + 0.999f);
    // From the next frame on every press is the ad's; the pause comes as the ad appears.
    Input::SetScreenCapture(true);
    // The player can close this show, and another can start, before the callback runs. The serial
    // keeps it from pausing the game for a show that is not its own.
    const int serial = ++s.showSerial;
    Later(0, [pUnitId, pRewarded, info, serial] {
        if (S().show.active && S().showSerial == serial) Cover();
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
    // An entry not yet due goes to the back, and the fixed count ends the pass after each has been
    // seen once. A callback may call Reset and empty the queue, hence the second test.
    for (std::size_t k = 0; k < queued && !s.pending.empty(); ++k) {
        // Moved out before it runs, because the callback may itself add to the queue or clear it.
        Pending item = std::move(s.pending.front());
        s.pending.pop_front();
        if (item.due > now) s.pending.push_back(std::move(item));
        else item.fire();
    }
    // Tested after the callbacks, since one of them may have started or ended a show.
    if (!s.show.active) return;
    const double left = s.show.start + s.config.showSeconds - now;
    // Held at 0 because a show that waits for the player stays open after its countdown.
    s.overlay.secondsLeft = std::max(0, static_cast<int>(left + 0.999));
    if (AdSimulator::closedByPlayer()) {
        // In a window the player closes the ad; the countdown only decides the reward. The close
        // button takes a press and release on it, by the mouse or any finger.
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        const float size = std::min(w, h) * AdSimulator::kCloseButtonSize;
        auto onClose = [&](Vector2 pAt) { return pAt.x >= w - size && pAt.y >= h - size; }; // screen y grows upwards
        for (const PointerInput& p : Input::capturedPointerEvents()) {
            if (p.pointerId < -1) continue; // right and middle mouse buttons
            if (p.kind == PointerInput::Kind::Down) {
                // A press elsewhere, by any accepted pointer, forgets an earlier one on the
                // button.
                s.closePress = onClose(p.position) ? p.pointerId : kNoPress;
            } else if (p.kind == PointerInput::Kind::Up && p.pointerId == s.closePress) {
                // Forgotten even when the release is off the button, so sliding away cancels the
                // close.
                s.closePress = kNoPress;
                if (onClose(p.position)) {
                    AdSimulator::PressClose();
                    // The show has ended and a listener may already have begun another, which the
                    // remaining events must not touch.
                    return;
                }
            }
        }
        return;
    }
    // The small margin absorbs rounding in the sums of times, so a show does not last a frame too
    // long.
    if (now + 1e-9 < s.show.end) return;
    const std::string outcome = s.show.outcome;
    // An early close pays nothing. Other outcomes pay, and only "reward_after_hidden" puts the
    // hidden event before the reward.
    if (outcome == "closed_early") EndShow(false, true);
    else EndShow(true, outcome != "reward_after_hidden");
}

TextGenerator& Generator() {
    static TextGenerator sGenerator;
    return sGenerator;
}

TextGenerationSettings LabelSettings(int pSize) {
    TextGenerationSettings settings;
    settings.fontSize = pSize;
    settings.fontStyle = FontStyle::Bold;
    // Unit ids are printed as they are, even if they contain something that looks like markup.
    settings.richText = false;
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    return settings;
}

// One line of text, white, drawn once and kept; null when it cannot be drawn (no font).
std::shared_ptr<Texture2D> Label(const std::string& pText, int pSize) {
    SimState& s = S();
    auto key = std::make_pair(pText, pSize);
    if (auto it = s.labels.find(key); it != s.labels.end()) return it->second;
    // The whole cache goes once it holds 32 entries. A caller's shared pointer keeps its texture
    // alive past that.
    if (s.labels.size() >= 32) s.labels.clear();
    TextGenerator::Result result;
    std::shared_ptr<Texture2D> texture;
    if (Generator().Populate(pText, LabelSettings(pSize), result) && result.width > 0 && result.height > 0) {
        texture = std::make_shared<Texture2D>(result.width, result.height);
        texture->name = "ad label";
        texture->SetPixels32(result.pixels);
        texture->Apply();
    }
    // A null result is kept as well, so text that cannot be drawn is not tried again on every
    // frame.
    s.labels[key] = texture;
    return texture;
}

// pText at pSize, or what of it fits pMaxWidth: smaller, down to a size still read easily, then
// without the middle of the text ("..."). Decided once per text, size and width.
const std::pair<std::string, int>& Fitted(const std::string& pText, int pSize, float pMaxWidth) {
    constexpr int kSmallest = 12;
    SimState& s = S();
    auto key = std::make_tuple(pText, pSize, static_cast<int>(pMaxWidth));
    if (auto it = s.fits.find(key); it != s.fits.end()) return it->second;
    // Clearing ends the references returned earlier, so a result may be used only until the next
    // call. DrawLabel does so: Label, which it calls next, changes a different map.
    if (s.fits.size() >= 32) s.fits.clear();
    auto width = [](const std::string& pLine, int pAt) { return Generator().GetPreferredWidth(pLine, LabelSettings(pAt)); };
    std::pair<std::string, int> fit{pText, pSize};
    if (const float full = width(pText, pSize); full > pMaxWidth) {
        // Scales by the ratio of widths: size 40 at 400 wide with 300 allowed becomes 30.
        fit.second = std::max(kSmallest, static_cast<int>(static_cast<float>(pSize) * pMaxWidth / full));
        // Each round drops two more bytes from the middle: of 20 bytes it first keeps 9 at the
        // front and 9 at the end. Stopping at 2 keeps the unsigned count from wrapping.
        for (std::size_t keep = pText.size(); width(fit.first, fit.second) > pMaxWidth && keep > 2;) {
            keep -= 2;
            std::size_t head = (keep + 1) / 2, tail = keep / 2;
            // Whole UTF-8 characters only.
            while (head > 0 && (static_cast<unsigned char>(pText[head]) & 0xC0) == 0x80) --head;
            while (tail > 0 && (static_cast<unsigned char>(pText[pText.size() - tail]) & 0xC0) == 0x80) --tail;
            fit.first = pText.substr(0, head) + "..." + pText.substr(pText.size() - tail);
        }
    }
    return s.fits[key] = std::move(fit);
}

// Draws a label centred on (pX, pY), at most pMaxWidth wide.
void DrawLabel(Renderer& pTarget, const std::string& pText, int pSize, float pX, float pY, Color32 pColor, float pMaxWidth) {
    const auto& [text, size] = Fitted(pText, pSize, pMaxWidth);
    auto texture = Label(text, size);
    if (!texture) return;
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // The label is drawn at its own size from a whole pixel position, so it is not resampled.
    pTarget.DrawTexture(*texture, Rect(0, 0, w, h), Rect(std::round(pX - w / 2), std::round(pY - h / 2), w, h), pColor);
}

// DrawOverlayInto picks these by index, so their order is fixed: heading, kind and unit,
// countdown, close button.
std::vector<std::string> Labels(const AdSimulator::Overlay& pOverlay) {
    const std::string seconds = std::to_string(pOverlay.secondsLeft) + " s";
    std::string countdown;
    if (pOverlay.rewarded) countdown = pOverlay.secondsLeft > 0 ? "Reward in " + seconds : "Reward earned: close the ad";
    else countdown = pOverlay.secondsLeft > 0 ? "Ends in " + seconds : "Ad over: close it";
    return {"Test ad", std::string(pOverlay.rewarded ? "Rewarded" : "Interstitial") + " - unit " + pOverlay.unitId, countdown, "X"};
}

void DrawOverlayInto(Renderer& pTarget, const AdSimulator::Overlay& pOverlay) {
    // Sizes are fractions of the target: at 720 x 1280 the panel spans x 72 to 648 and y 384 to
    // 896, and the text gets 518.4 of its 576 width.
    const float w = static_cast<float>(pTarget.width()), h = static_cast<float>(pTarget.height());
    const SimState& s = S();
    const std::vector<std::string> labels = Labels(pOverlay);
    const Color32 white{255, 255, 255, 255}, ink{20, 20, 30, 255};
    pTarget.FillRect(Rect(0, 0, w, h), Color32{12, 12, 20, 255});
    const Color32 panel = pOverlay.rewarded ? Color32{214, 170, 40, 255} : Color32{50, 110, 200, 255};
    pTarget.FillRect(Rect(w * 0.1f, h * 0.3f, w * 0.8f, h * 0.4f), panel);
    const int title = std::max(12, static_cast<int>(h * 0.06f)), line = std::max(10, static_cast<int>(h * 0.026f));
    const float inside = w * 0.8f - 2 * std::max(8.0f, w * 0.04f); // the panel less its margins
    DrawLabel(pTarget, labels[0], title, w / 2, h * 0.6f, pOverlay.rewarded ? ink : white, inside);
    DrawLabel(pTarget, labels[1], line, w / 2, h * 0.5f, pOverlay.rewarded ? ink : white, inside);
    DrawLabel(pTarget, labels[2], line, w / 2, h * 0.4f, pOverlay.rewarded ? ink : white, inside);
    // Keeps the division below valid when showSeconds is 0. Two seconds into a 5 s show, left is
    // 0.6.
    const float total = std::max(0.001f, s.config.showSeconds);
    const float left = std::clamp(static_cast<float>(s.show.start + total - Now()) / total, 0.0f, 1.0f);
    // The bar at the panel's foot shrinks with the countdown.
    pTarget.FillRect(Rect(w * 0.15f, h * 0.33f, w * 0.7f, h * 0.015f), Color32{0, 0, 0, 60});
    pTarget.FillRect(Rect(w * 0.15f, h * 0.33f, w * 0.7f * left, h * 0.015f), Color32{240, 240, 240, 255});
    // Top right, where the close press is taken (target y grows upwards).
    const float size = std::min(w, h) * AdSimulator::kCloseButtonSize;
    const Color32 close = pOverlay.secondsLeft > 0 ? Color32{200, 60, 60, 255} : Color32{60, 180, 90, 255};
    pTarget.FillRect(Rect(w - size, h - size, size, size), close);
    DrawLabel(pTarget, labels[3], static_cast<int>(size * 0.6f), w - size / 2, h - size / 2, white, size);
}

void Draw(Renderer& pTarget) {
    SimState& s = S();
    if (!s.overlay.visible || Application::isHeadless()) return;
    // A hook replaces the built-in picture; the two are not drawn together.
    if (s.drawHook) s.drawHook(s.overlay);
    else DrawOverlayInto(pTarget, s.overlay);
}

} // namespace

// Null gives the defaults, and a missing field keeps its default. A wrong value throws a JsonError
// that names the field, so no partly read configuration is returned.
AdSimulatorConfig AdSimulatorConfig::FromJson(const nlohmann::ordered_json& pJson) {
    AdSimulatorConfig config;
    if (pJson.is_null()) return config;
    if (!pJson.is_object()) throw JsonError("adSimulator: expected an object");
    // The type of pOut decides which check and conversion apply, so one lambda reads both the
    // integer seed and the fractional settings.
    auto number = [&](const char* pName, auto& pOut, double pMin) {
        auto it = pJson.find(pName);
        if (it == pJson.end()) return;
        using Member = std::decay_t<decltype(pOut)>;
        const std::string field = std::string("adSimulator.") + pName;
        if (!it->is_number() || it->template get<double>() < pMin)
            throw JsonError(field + ": expected a number not below " + std::to_string(pMin));
        // The member's own kind and range, as saves are read: 1e10 is no 32-bit seed, 2.5 no integer.
        try {
            Json::CheckFits<Member>(*it);
        } catch (const JsonError& e) {
            throw JsonError(field + ": " + e.what());
        }
        pOut = it->template get<Member>();
    };
    number("initSeconds", config.initSeconds, 0);
    number("loadSeconds", config.loadSeconds, 0);
    number("fillRate", config.fillRate, 0);
    number("showSeconds", config.showSeconds, 0);
    number("seed", config.seed, 0);
    // number only tests a lower bound, so the upper one is tested here.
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

// Reseeding and rewinding the script make the same configuration give the same results again.
// Units, queued callbacks and a running show stay as they are.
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
        // Set before the event, so a listener that asks IsInitialized gets true.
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

// Draws into the given target whenever a show is visible, past both the hook and the headless test
// in Draw.
void AdSimulator::DrawOverlay(Renderer& pTarget) {
    if (S().overlay.visible) DrawOverlayInto(pTarget, S().overlay);
}

std::vector<std::string> AdSimulator::overlayLabels() { return S().overlay.visible ? Labels(S().overlay) : std::vector<std::string>{}; }

namespace {
// Unset means the application decides. It lies outside SimState, so Reset leaves it as it is.
std::optional<bool> sClosedByPlayer;
}
void AdSimulator::SetClosedByPlayer(std::optional<bool> pByPlayer) { sClosedByPlayer = pByPlayer; }
bool AdSimulator::closedByPlayer() { return sClosedByPlayer.value_or(!Application::adsEndThemselves()); }

void AdSimulator::PressClose() {
    SimState& s = S();
    if (!s.show.active) return;
    // Closing before the countdown is over raises the hidden event without a reward;
    // "closed_early" pays nothing even after it.
    const bool watched = Now() + 1e-9 >= s.show.start + s.config.showSeconds;
    EndShow(watched && s.show.outcome != "closed_early", s.show.outcome != "reward_after_hidden");
}

const std::string& AdSimulator::sdkKey() { return S().sdkKey; }
const std::string& AdSimulator::userId() { return S().userId; }
int AdSimulator::initCount() { return S().initCount; }
int AdSimulator::showCount() { return S().showCount; }

void AdSimulator::Reset() {
    SimState& s = S();
    // Must run on the old state: the fresh one has covering false, and the game would stay paused.
    Uncover();
    SimState fresh;
    // The loop callbacks of this boot stay: they only pump the (now empty) state.
    fresh.joinedBoot = s.joinedBoot;
    fresh.inputCallback = s.inputCallback;
    s = std::move(fresh);
    // The events are static members outside SimState, so replacing the state leaves their
    // listeners in place and each has to be cleared by itself.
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
