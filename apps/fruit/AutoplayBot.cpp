#include "AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "RoundSeed.h"

#include "engine/ads/AdSimulator.h"
#include "engine/app/Application.h"
#include "engine/base/UniformDraw.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/ads/AdManager.h"
#include "framework/app/TovlinApp.h"
#include "framework/persistence/PersistHelper.h"
#include "framework/resources/ThingManager.h"
#include "framework/ui/UIManager.h"
#include "framework/util/RandomTool.h"
#include "game/BoomController.h"
#include "game/FightManager.h"
#include "game/FightModel.h"
#include "game/FruitItem.h"
#include "game/GConst.h"
#include "game/GameApp.h"
#include "game/GamePlayer.h"
#include "game/MainVController.h"
#include "game/MenuController.h"
#include "game/PersistGameData.h"
#include "game/RankController.h"
#include "game/RateController.h"
#include "game/StartController.h"

namespace Fruit {

namespace V = ZK::Fruit::Vimble;

namespace {
// Frames to let a window's transition settle before the next tap.
constexpr int kSettleFrames = 18;
// Frames of moving the hanging fruit to its target.
constexpr int kAimFrames = 6;
// Frames to wait for the requested fruit to hang before letting go.
constexpr int kHangFrames = 30;
constexpr float kFieldLimit = 3.0f;
constexpr int kBombsPerRound = 9;
// A resting fruit this far below the top line is a danger; the bot asks for a bomb once the heap
// has stood there for kHighFrames, and again at the earliest kBombGapSeconds later.
constexpr float kDangerBelowLine = 1.6f;
constexpr int kHighFrames = 30;
constexpr double kBombGapSeconds = 6;

// The random sources of a round, each seeded by RoundSeed(seed, round, stream).
constexpr std::uint32_t kGameStream = 0, kBotStream = 1, kAdStream = 2;
// How long the start window waits for the ads to load before it starts without them.
constexpr int kAdSettleFrames = 60 * 20;
// Frames (1/60 s) after which the fixed physics step (1/50 s) meets the frame again.
constexpr long long kStepCycleFrames = 6;

bool Showing(Lorq::BUController* pWindow) { return pWindow && pWindow->IsShowed() && pWindow->HasGameObject(); }
} // namespace

AutoplayBot::AutoplayBot(int pFirstRound, int pRounds, unsigned pSeed)
    : mFirstRound(pFirstRound), mRounds(pRounds), mSeed(pSeed), mRandom(RoundSeed(pSeed, pFirstRound, kBotStream)) {
    mReport.seed = pSeed;
    mReport.firstRound = pFirstRound;
    mSeen.reserve(128);
    mNow.reserve(128);
}

void AutoplayBot::Attach() {
    mLoopId = Eng::PlayerLoop::AddLoopCallback(Eng::LoopPhase::Render, [this] { OnFrame(); });
}

void AutoplayBot::Detach() {
    if (mLoopId >= 0) Eng::PlayerLoop::RemoveLoopCallback(mLoopId);
    mLoopId = -1;
    if (mAdsSubscribed) Lorq::TovlinApp::Ad()->adSuccessShown.Remove(this, &AutoplayBot::OnAdShown);
    mAdsSubscribed = false;
}

bool AutoplayBot::ScreenCentre(Eng::GameObject* pGo, Eng::Vector2& pOut) {
    if (!pGo || !pGo->activeInHierarchy()) return false;
    auto* rect = pGo->GetComponent<Eng::RectTransform>();
    if (!rect) return false;
    const auto corners = rect->GetWorldCorners();
    const Eng::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    // Root canvases are laid out in screen pixels, camera-bound ones too.
    pOut = {centre.x, centre.y};
    return true;
}

void AutoplayBot::OnAdShown(const Lorq::AdImpressionData* /*pData*/) { ++mCurrent.ads; }

void AutoplayBot::OnFrame() {
    // The game makes its modules at entry; the bot starts looking once it has.
    if (!V::GameApp::isEnterGame) return;
    if (!mAdsSubscribed) {
        Lorq::TovlinApp::Ad()->adSuccessShown.Add(this, &AutoplayBot::OnAdShown);
        mAdsSubscribed = true;
    }
    Observe();
    Act();
}

// The round's counters, read from the field every frame.
void AutoplayBot::Observe() {
    if (!mInRound) return;
    V::FightManager* field = V::FightManager::Instance();
    const V::FruitItem* hanging = field ? field->hangingFruit() : nullptr;
    mNow.clear();
    for (V::FruitItem* item : V::FightModel::allItems) {
        mNow.push_back(item);
        mCurrent.largestKind = std::max(mCurrent.largestKind, static_cast<int>(item->fruitType));
    }
    std::sort(mNow.begin(), mNow.end());
    // A fruit that appears without being dropped is a merge result.
    for (const V::FruitItem* item : mNow)
        if (item != hanging && !std::binary_search(mSeen.begin(), mSeen.end(), item)) ++mCurrent.merges;
    std::swap(mSeen, mNow);
    // The hanging fruit is not counted as new once it falls.
    if (hanging && !std::binary_search(mSeen.begin(), mSeen.end(), hanging)) {
        mSeen.insert(std::lower_bound(mSeen.begin(), mSeen.end(), hanging), hanging);
    }
}

bool AutoplayBot::RoundStartReady() {
    // Every fruit kind loaded once, so no merge of a round waits for its template to load: the
    // first round of a process plays as a later one.
    if (mWarmFruits < 0) {
        mWarmFruits = 0;
        for (int kind : V::FightModel::totalChess()) {
            const std::string name = std::to_string(kind);
            Lorq::TovlinApp::Thing()->GetThingGoInPool(
                V::FightManager::kFruitGroup, name, [this, name](const std::shared_ptr<Eng::GameObject>& pGo) {
                    if (pGo) Lorq::TovlinApp::Thing()->ReturnThingToPool(V::FightManager::kFruitGroup, name, pGo.get());
                    ++mWarmFruits;
                });
        }
    }
    if (mWarmFruits < V::FightModel::totalChess().Count()) return false;
    // After a round the leaderboard opens over the start window (drawing its rows from the random
    // source the first time it opens in a process): it is closed first. And the ads have loaded.
    Lorq::AdManager* ads = Lorq::TovlinApp::Ad();
    const bool settled = (mReport.rounds.empty() || mRankClosed) && ads->HasVideo() && ads->HasFull();
    if (!settled && ++mStartWait < kAdSettleFrames) return false;
    // Game time runs in whole frames (or stands still under an ad).
    const long long gameFrames = std::llround(Eng::Time::timeAsDouble() * 60);
    return gameFrames % kStepCycleFrames == 0;
}

void AutoplayBot::PrepareRound() {
    const std::int64_t round = mFirstRound + static_cast<std::int64_t>(mReport.rounds.size());
    Lorq::RandomTool::Seed(RoundSeed(mSeed, round, kGameStream));
    mRandom.seed(RoundSeed(mSeed, round, kBotStream));
    Eng::AdSimulatorConfig ads = Eng::AdSimulator::config();
    ads.seed = RoundSeed(mSeed, round, kAdStream);
    Eng::AdSimulator::Configure(std::move(ads));
    // The field is empty between rounds. Fruits from the pools would carry where their last life
    // left them into the physics world's order of things, and so would the world itself: the
    // pools keep only their originals, and the world is built anew with the walls, floor and line.
    for (int kind : V::FightModel::totalChess())
        if (Lorq::GameObjectPool* pool = Lorq::TovlinApp::Thing()->FindPool(
                Lorq::ThingManager::GetKey(V::FightManager::kFruitGroup, std::to_string(kind))))
            pool->ClearClone();
    Eng::PhysicsWorld::Get().Renew();
    if (V::PersistGameData* game = V::GamePlayer::Game()) {
        if (mStoredRounds < 0) {
            mStoredRounds = game->GetCount(V::GConst::kPlayCountId);
            mStoredRateOnce = Lorq::PersistHelper::GetInt(V::RateController::kOpenOnceKey);
        }
        const int count = mStoredRounds + static_cast<int>(round);
        if (const int now = game->GetCount(V::GConst::kPlayCountId); now != count)
            game->SaveIdWithCount(V::GConst::kPlayCountId, count - now);
        Lorq::PersistHelper::SetInt(V::RateController::kOpenOnceKey, mStoredRateOnce);
    }
    // Ads shown before the press (after the last round) are not this round's.
    mCurrent = RoundRecord{};
    mStartWait = 0;
    mRankClosed = false;
}

void AutoplayBot::BeginRound() {
    mCurrent = RoundRecord{.ads = mCurrent.ads};
    mInRound = true;
    mBombWanted = false;
    mNextBombAt = 0;
    mHighFrames = 0;
    mRoundStart = Eng::Time::timeAsDouble();
    mSeen.clear();
}

void AutoplayBot::EndRound() {
    mCurrent.score = V::FightModel::levelScore;
    mCurrent.bombs = kBombsPerRound - V::FightModel::adTimesCount;
    mCurrent.gameSeconds = Eng::Time::timeAsDouble() - mRoundStart;
    mReport.rounds.push_back(mCurrent);
    if (onRound) onRound(mFirstRound + static_cast<int>(mReport.rounds.size()) - 1, mCurrent);
    mCurrent = RoundRecord{};
    mInRound = false;
    if (finished()) Eng::PlayerLoop::Quit();
}

bool AutoplayBot::Tap(Lorq::BUController* pWindow, const char* pControl) {
    Eng::GameObject* go = pWindow ? pWindow->GetComp<Eng::GameObject>(pControl) : nullptr;
    Eng::Vector2 at;
    if (!ScreenCentre(go, at)) return false;
    Eng::Input::InjectPointerMove(at);
    Eng::Input::InjectPointerDown(at);
    mPointer = at;
    mPhase = Phase::TapUp;
    return true;
}

Eng::Vector2 AutoplayBot::FieldPoint(float pWorldX) const {
    Eng::Camera* cam = Eng::Camera::main();
    if (!cam) return {0, 0};
    // Aim in the upper middle of the field, clear of the score and the buttons.
    const Eng::Vector3 p = cam->WorldToScreenPoint({pWorldX, 1.0f, 0});
    return {p.x, p.y};
}

float AutoplayBot::TargetWorldX(const V::FruitItem* pHanging) {
    const V::FruitItem* best = nullptr;
    if (pHanging)
        for (V::FruitItem* item : V::FightModel::allItems)
            if (item != pHanging && item->fruitType == pHanging->fruitType && !item->mIsCombine)
                if (!best || item->transform()->position().y > best->transform()->position().y) best = item;
    if (best) return std::clamp(best->transform()->position().x, -kFieldLimit, kFieldLimit);
    return Eng::UniformDraw::Float(mRandom, -kFieldLimit, kFieldLimit);
}

bool AutoplayBot::HeapNearTheLine() {
    V::FightManager* field = V::FightManager::Instance();
    const V::FruitItem* hanging = field ? field->hangingFruit() : nullptr;
    bool high = false;
    if (field)
        for (V::FruitItem* item : V::FightModel::allItems)
            if (item != hanging && !item->mIsCombine && item->transform()->position().y > field->topRestY() - kDangerBelowLine) high = true;
    mHighFrames = high ? mHighFrames + 1 : 0;
    return mHighFrames >= kHighFrames;
}

void AutoplayBot::Act() {
    if (mPhase == Phase::TapUp) {
        Eng::Input::InjectPointerUp(mPointer);
        mPhase = Phase::Cooldown;
        mWait = kSettleFrames;
        return;
    }
    if (mPhase == Phase::Cooldown) {
        if (--mWait > 0) return;
        mPhase = Phase::Idle;
    }
    // An ad covers the screen: nothing under it can be pressed. In a window the player closes it,
    // once it is over, with the button in the top right corner.
    if (const auto& ad = Eng::AdSimulator::overlay(); ad.visible && mPhase == Phase::Idle) {
        if (Eng::AdSimulator::closedByPlayer() && ad.secondsLeft == 0) {
            const float w = static_cast<float>(Eng::Screen::width()), h = static_cast<float>(Eng::Screen::height());
            const float half = std::min(w, h) * Eng::AdSimulator::kCloseButtonSize / 2;
            mPointer = {w - half, h - half};
            Eng::Input::InjectPointerMove(mPointer);
            Eng::Input::InjectPointerDown(mPointer);
            mPhase = Phase::TapUp;
        }
        return;
    }
    Lorq::UIManager* ui = Lorq::TovlinApp::UI();
    auto* start = ui->Find<V::StartController>();
    const bool roundRunning = V::GameApp::state != V::GameState::None && !Showing(start);

    // A round is over once the start window is back.
    if (mInRound && Showing(start) && V::GameApp::state == V::GameState::CaculteScore) EndRound();
    if (finished()) return;

    if (mPhase == Phase::AimWait || mPhase == Phase::Aiming) {
        V::FightManager* field = V::FightManager::Instance();
        const V::FruitItem* hanging = field ? field->hangingFruit() : nullptr;
        if (mPhase == Phase::AimWait) {
            if (!hanging) {
                // The press went to a window that opened meanwhile, or the round ended under the
                // finger: let go and look again.
                if (++mWait > kHangFrames || (V::GameApp::state != V::GameState::Ready && V::GameApp::state != V::GameState::StandBy)) {
                    Eng::Input::InjectPointerUp(mPointer);
                    mPhase = Phase::Cooldown;
                    mWait = kSettleFrames;
                }
                return;
            }
            mAimTo = FieldPoint(TargetWorldX(hanging));
            mAimFrames = kAimFrames;
            mPhase = Phase::Aiming;
        }
        const float t = 1.0f / static_cast<float>(mAimFrames);
        mPointer = mPointer + (mAimTo - mPointer) * t;
        Eng::Input::InjectPointerMove(mPointer);
        if (--mAimFrames <= 0) {
            Eng::Input::InjectPointerUp(mPointer);
            ++mCurrent.drops;
            mPhase = Phase::Cooldown;
            mWait = 20; // the fall takes 0.3 s before the next fruit may be taken
        }
        return;
    }

    if (Showing(ui->Find<V::RateController>())) {
        Tap(ui->Find<V::RateController>(), "closeBtn");
        return;
    }
    if (Showing(ui->Find<V::RankController>())) {
        mRankClosed = Tap(ui->Find<V::RankController>(), "closeBtn") || mRankClosed;
        return;
    }
    if (Showing(ui->Find<V::MenuController>())) {
        Tap(ui->Find<V::MenuController>(), "closeBtn");
        return;
    }
    if (auto* boom = ui->Find<V::BoomController>(); Showing(boom)) {
        // The window offers the bomb when bombs are left and a video is ready; else it would only
        // say why not, so the bot closes it and asks again later.
        if (mBombWanted && V::FightModel::adTimesCount > 0 && Lorq::TovlinApp::Ad()->HasVideo()) {
            Tap(boom, "adBtn");
        } else {
            Tap(boom, "closeBtn");
        }
        mBombWanted = false;
        return;
    }
    if (Showing(start)) {
        if (Eng::GameObject* btn = start->GetComp<Eng::GameObject>("startBtn"); btn && btn->activeSelf()) {
            if (!mInRound && RoundStartReady()) {
                PrepareRound();
                if (Tap(start, "startBtn")) mWait = kSettleFrames;
            }
        }
        return;
    }
    if (!roundRunning) return;
    if (!mInRound) BeginRound();

    V::FightManager* field = V::FightManager::Instance();
    if (!field || field->mIsBoomSkill) return;
    // A fruit left hanging (its release went to a window) is aimed and dropped.
    if (V::GameApp::state == V::GameState::StandBy && field->hangingFruit()) {
        mPointer = FieldPoint(0);
        mPhase = Phase::AimWait;
        return;
    }
    if (V::GameApp::state != V::GameState::Ready) return;
    // The bomb button, when the hand hint points at it or the heap nears the line.
    const bool high = HeapNearTheLine();
    if (auto* mainv = ui->Find<V::MainVController>();
        mainv && V::FightModel::adTimesCount > 0 && Eng::Time::timeAsDouble() >= mNextBombAt) {
        Eng::GameObject* hand = mainv->GetComp<Eng::GameObject>("uiHand");
        if (((hand && hand->activeSelf()) || high) && Tap(mainv, "boomBtn")) {
            mBombWanted = true;
            mNextBombAt = Eng::Time::timeAsDouble() + kBombGapSeconds;
            mHighFrames = 0;
            return;
        }
    }
    mPointer = FieldPoint(Eng::UniformDraw::Float(mRandom, -kFieldLimit, kFieldLimit));
    Eng::Input::InjectPointerMove(mPointer);
    Eng::Input::InjectPointerDown(mPointer);
    mPhase = Phase::AimWait;
    mWait = 0;
}

} // namespace Fruit
