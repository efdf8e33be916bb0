/*
 * Runs the play field as a cycle on GameApp::state. In Ready, Take asks the pool for a fruit;
 * OnThingLoaded hangs it and sets StandBy; Release drops it and sets InProgress; a timer then
 * calls FruitFallComplete, which returns to Ready. Merges run beside this: GenCombineFruit
 * remembers the queued pair and OnCombineLoaded swaps it for the result when the pool answers.
 * GameOver leads by timer to CaculateScore, the sweep and CaculateComplete. Answers may come at
 * once or frames later, so each callback checks the state or its pair again before acting.
 */
#include "game/FightManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/ads/AdManager.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/TLogger.h"
#include "framework/resources/ThingManager.h"
#include "framework/scheduling/TimerManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "framework/util/RandomTool.h"
#include "framework/util/TransUtil.h"
#include "framework/util/UIUtil.h"
#include "game/FightModel.h"
#include "game/FruitItem.h"
#include "game/FruitSounds.h"
#include "game/GConst.h"
#include "game/GameApp.h"
#include "game/GamePlayer.h"
#include "game/RateController.h"

namespace ZK::Fruit::Vimble {

namespace {
// Pool answers and timers may outlive the field: they go to the live instance, if any.
template <class F>
auto OnField(F pCall) {
    // The wrapper keeps only the member pointer and looks the field up when it is called. An
    // answer that comes after a new field woke therefore reaches the new one, and the called
    // method has to check the state for itself.
    return [pCall](auto&&... pArgs) {
        if (FightManager* field = FightManager::Instance()) (field->*pCall)(pArgs...);
    };
}
} // namespace

// Turns the scene paths into pointers and handles. A missing holder or top line is logged and the
// field goes on, so later code tests top before using it. From mStartPos, y and z stay the
// holder's and give the hanging height; Take and Steer change only x.
void FightManager::Awake() {
    sInstance = this;
    fruitHolder = transform()->Find(fruitHolderPath);
    top = transform()->Find(topPath);
    if (!fruitHolder) Lorq::TLogger::Error("FightManager: no fruit holder \"" + fruitHolderPath + "\" under " + gameObject()->name);
    if (!top) Lorq::TLogger::Error("FightManager: no top line \"" + topPath + "\" under " + gameObject()->name);
    mMainCamera = Eng::Camera::main();
    if (fruitHolder) mStartPos = fruitHolder->position();
    // Where the scene (or the update that shipped it) put the line; every sweep brings it back.
    if (top) mTopRestY = top->position().y;
    // Gives an empty handle when the transform or its renderer is missing, so both looks stay
    // optional.
    auto rendererAt = [](Eng::Transform* pAt) {
        auto r = pAt ? pAt->gameObject()->GetComponentShared<Eng::SpriteRenderer>() : nullptr;
        return r ? Eng::Handle<Eng::Component>(std::static_pointer_cast<Eng::Component>(r)) : Eng::Handle<Eng::Component>();
    };
    // The line's picture may sit on the top object itself or on its first child; the object's own
    // renderer wins.
    if (top) {
        Eng::Transform* look = top->childCount() > 0 ? top->GetChild(0) : nullptr;
        mTopLook = rendererAt(top->gameObject()->GetComponent<Eng::SpriteRenderer>() ? top : look);
    }
    mGuide = rendererAt(guidePath.empty() ? nullptr : transform()->Find(guidePath));
    if (Eng::SpriteRenderer* g = guide()) {
        mGuideStrip = g->sprite;
        g->sprite = nullptr; // nothing hangs yet
    }
    // The middle of the box's top edge, taken to world space so the floor's position and scale
    // count. With offset y 0 and height 2 the local point is y 1. Without a floor box mFloorTop
    // keeps its far-down default.
    if (Eng::Transform* floor = floorPath.empty() ? nullptr : transform()->Find(floorPath))
        if (auto* box = floor->gameObject()->GetComponent<Eng::BoxCollider2D>())
            mFloorTop = floor->TransformPoint({box->offset().x, box->offset().y + box->size().y / 2, 0}).y;
}

// The cast holds because Awake fills this handle from a SpriteRenderer or leaves it empty; the
// same goes for guide().
Eng::SpriteRenderer* FightManager::topLook() const { return static_cast<Eng::SpriteRenderer*>(mTopLook.Get()); }
Eng::SpriteRenderer* FightManager::guide() const { return static_cast<Eng::SpriteRenderer*>(mGuide.Get()); }

void FightManager::OnDestroy() {
    // When another field has already woken, sInstance names that one and must stay.
    if (sInstance == this) sInstance = nullptr;
}

// Tells whether a fruit can still be moved or dropped, which is stricter than mFruitItem being
// set: an inactive, merging or exploding fruit counts as none. Update uses that difference to
// notice a fruit that went away.
FruitItem* FightManager::hangingFruit() const {
    auto* item = static_cast<FruitItem*>(mFruitItem.Get());
    // A hanging fruit that the bomb took hangs no more.
    if (!item || !item->isActiveAndEnabled() || item->mIsCombine || item->mIsBoom) return nullptr;
    return item;
}

float FightManager::PointerWorldX() const {
    Eng::Camera* camera = mMainCamera ? mMainCamera : Eng::Camera::main();
    const Eng::Vector3 screen = Eng::Input::mousePosition();
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}).x : 0;
}

// With limits of -3.15 and 3.15, a radius of 0.5 allows -2.65 to 2.65. A radius of 4 would give
// 0.85 and -0.85, crossed bounds that std::clamp does not accept, so both become 0.
float FightManager::ClampHangingX(const FruitItem& pFruit, float pWorldX) const {
    const float r = pFruit.worldRadius();
    float lo = mLimit.x + r, hi = mLimit.y - r;
    if (lo > hi) lo = hi = (mLimit.x + mLimit.y) / 2; // wider than the limits: the middle
    return std::clamp(pWorldX, lo, hi);
}

// The flags and the start x are stored before GenFruit because a pooled fruit can answer inside
// that call, and OnThingLoaded reads them. The state stays Ready until the answer, so a second
// press can ask again; OnThingLoaded puts the extra fruit away.
bool FightManager::Take(float pWorldX, bool pByKeys, bool pDrop) {
    if (mIsBoomSkill || GameApp::state != GameState::Ready) return false;
    mSteeredByKeys = pByKeys;
    mDropOnArrival = pDrop;
    mStartPos.x = pWorldX;
    GenFruit();
    Lorq::TovlinApp::Sound()->PlayUI("tap");
    return true;
}

void FightManager::Release() {
    FruitItem* hanging = hangingFruit();
    if (!hanging) return;
    hanging->AddRigidy();
    // From here hangingFruit() is null, so Update no longer pins the fruit to the hanging height.
    mFruitItem.Reset();
    mSteeredByKeys = false;
    // A round that ended while the fruit hung stays ended: the fruit falls (and the sweep
    // takes it), but the state and the drop's follow-up are the finished round's no more.
    if (GameApp::state == GameState::GameOver || GameApp::state == GameState::CaculteScore) return;
    GameApp::state = GameState::InProgress;
    Lorq::TovlinApp::Timer()->WaitGameSecond(kFallSeconds, OnField(&FightManager::FruitFallComplete));
}

void FightManager::TakeByKeys(bool pDrop) {
    if (!hangingFruit()) Take(mStartPos.x, true, pDrop);
}

// Marks the fruit as steered by keys, otherwise Update would move it back to the pointer in
// StandBy. The clamped x goes into mStartPos, so the next fruit taken by keys starts there.
void FightManager::Steer(float pDx) {
    FruitItem* hanging = hangingFruit();
    if (mIsBoomSkill || !hanging) return;
    mSteeredByKeys = true;
    const Eng::Vector3 at = hanging->transform()->position();
    hanging->SetPos({ClampHangingX(*hanging, at.x + pDx), at.y, at.z});
    mStartPos.x = hanging->transform()->position().x;
}

void FightManager::DropByKeys() {
    // With nothing hanging, the drop is remembered only if Take accepts it; outside Ready, Take
    // returns before setting mDropOnArrival and the key press is lost.
    if (hangingFruit()) Release();
    else TakeByKeys(true);
}

void FightManager::Update() {
    if (!mMainCamera) mMainCamera = Eng::Camera::main();
    if (Eng::Input::GetMouseButtonDown(0)) {
        if (mIsBoomSkill || Lorq::UIUtil::IsTouchUI()) return;
        // A press takes the hanging fruit over from the keys.
        mSteeredByKeys = false;
        // While a fruit hangs the state is StandBy and Take refuses, so the press only hands that
        // fruit to the pointer.
        Take(PointerWorldX());
    }
    if (Eng::Input::GetMouseButtonUp(0)) {
        // A release that comes before the pool's answer finds nothing hanging and is ignored; the
        // fruit then hangs until a later release.
        if (Lorq::UIUtil::IsTouchUI() || !hangingFruit()) return;
        Release();
    }
    // After a release in this same frame the state is already InProgress, so the falling fruit is
    // not pulled back up.
    if (GameApp::state == GameState::StandBy) {
        if (FruitItem* hanging = hangingFruit()) {
            const float x = mSteeredByKeys ? hanging->transform()->position().x : PointerWorldX();
            hanging->SetPos({ClampHangingX(*hanging, x), mStartPos.y, mStartPos.z});
        } else if (mFruitItem.Get()) {
            // The hanging fruit went (the bomb took it): nothing is left to release, so the next
            // press may take a new fruit instead of the round waiting for a release forever.
            mFruitItem.Reset();
            GameApp::state = GameState::Ready;
        }
    }
}

// Kept apart from Update, whose early returns on a touch over the UI would skip the guide and the
// fade for that frame.
void FightManager::LateUpdate() {
    ShowGuide();
    FadeTopLine();
}

// Two circles touch when their centres are the sum of the radii apart, so the contact height
// follows from Pythagoras. Radius 0.5 over a fruit of 0.7 at y -2, 0.72 to the side: reach 1.2,
// rise 0.96, landing at -1.04. The highest contact wins. Fruits level with this one or above it
// are ignored, and the result never lies above the present centre.
float FightManager::LandingY(const FruitItem& pFruit) const {
    const Eng::Vector3 at = pFruit.transform()->position();
    const float r = pFruit.worldRadius();
    float land = mFloorTop + r;
    for (FruitItem* other : FightModel::allItems) {
        if (other == &pFruit || other->mIsBoom || !other->isActiveAndEnabled()) continue;
        const Eng::Vector3 o = other->transform()->position();
        const float reach = r + other->worldRadius(), dx = std::fabs(o.x - at.x);
        if (dx >= reach || o.y >= at.y) continue;
        land = std::max(land, o.y + std::sqrt(reach * reach - dx * dx));
    }
    return std::min(land, at.y);
}

// Picks a sprite of the right length each frame and hides the guide by clearing its sprite. It
// shows only in StandBy with a fruit hanging.
void FightManager::ShowGuide() {
    Eng::SpriteRenderer* g = guide();
    if (!g) return;
    FruitItem* hanging = GameApp::state == GameState::StandBy ? hangingFruit() : nullptr;
    if (!hanging || !mGuideStrip || !mGuideStrip->texture()) {
        g->sprite = nullptr;
        return;
    }
    // From the hanging fruit's lowest point down to where that point comes to rest, in whole
    // steps of the strip's pattern (its width), cut from the strip's top so the dots never stretch.
    const Eng::Rect whole = mGuideStrip->rect();
    const float ppu = mGuideStrip->pixelsPerUnit();
    const float step = whole.width;
    const Eng::Vector3 at = hanging->transform()->position();
    const float bottom = at.y - hanging->worldRadius();
    // World distance times pixels per unit gives pixels, and dividing by the strip's width gives
    // whole dots. A drop of 2 units at 100 pixels per unit with a 16 pixel wide strip is 12.5, so
    // 12 dots; a strip 320 pixels high caps it at 20.
    const int steps = std::min(static_cast<int>((at.y - LandingY(*hanging)) * ppu / step), static_cast<int>(whole.height / step));
    if (steps <= 0) {
        g->sprite = nullptr;
        return;
    }
    // The number of dots is the index, so the list needs one more slot than that number. Each
    // length is cut once and reused in later frames and rounds.
    if (mGuideCuts.size() < static_cast<std::size_t>(steps) + 1) mGuideCuts.resize(static_cast<std::size_t>(steps) + 1);
    std::shared_ptr<Eng::Sprite>& cut = mGuideCuts[static_cast<std::size_t>(steps)];
    if (!cut) {
        const float h = static_cast<float>(steps) * step;
        // For 12 dots of 16 pixels from a 320 pixel strip starting at y 0, the cut is 192 high and
        // starts at y 128. The pivot is the top middle, so placing the sprite at the fruit's
        // lowest point makes it hang down from there.
        cut = Eng::Sprite::Create(mGuideStrip->texture(), Eng::Rect(whole.x, whole.yMax() - h, whole.width, h), {0.5f, 1.0f}, ppu);
    }
    g->sprite = cut;
    g->transform()->SetPosition({at.x, bottom, g->transform()->position().z});
}

bool FightManager::FruitNearTopLine() const {
    if (!top) return false;
    const float line = top->position().y;
    const FruitItem* hanging = hangingFruit();
    for (FruitItem* f : FightModel::allItems) {
        // A fruit still falling from the release has touched nothing yet and would otherwise light
        // the line on every drop.
        if (f == hanging || !f->mIsCollision || f->mIsBoom) continue;
        const float r = f->worldRadius();
        // Compares the fruit's top edge with one radius below the line. With the line at 3 and a
        // radius of 0.5, it is true from a centre of y 2 upwards.
        if (f->transform()->position().y + r >= line - r) return true;
    }
    return false;
}

void FightManager::FadeTopLine() {
    Eng::SpriteRenderer* look = topLook();
    if (!look) return;
    const bool ending = GameApp::state == GameState::GameOver || GameApp::state == GameState::CaculteScore;
    float a = look->color.a;
    if (ending) a = 1;
    else {
        // The share of a full fade that fits in this frame: at 0.05 seconds a frame it is 0.2, so
        // the fade takes five frames at any starting direction. The limits keep alpha within 0 to
        // 1.
        const float change = Eng::Time::deltaTime() / kLineFadeSeconds;
        a = FruitNearTopLine() ? std::min(1.0f, a + change) : std::max(0.0f, a - change);
    }
    look->color.a = a;
}

// The next fruit is taken from the model before the command goes out, so its receivers see the
// model after the change. The number doubles as the template's name in the pool group.
void FightManager::GenFruit() {
    const int n = FightModel::TakeNextChess();
    GameApp::SendMainCommand(GameApp::kCmdNextFruit);
    Lorq::TovlinApp::Thing()->GetThingGoInPool(kFruitGroup, std::to_string(n), OnField(&FightManager::OnThingLoaded));
}

// Checks what the later steps rely on before the fruit joins the field. A faulty object is
// destroyed instead of returned, so it does not go back under a fruit's number. Callers must
// handle null.
FruitItem* FightManager::TakeFruit(const std::shared_ptr<Eng::GameObject>& pGo, const char* pWhat) {
    if (!pGo) {
        Lorq::TLogger::Error(std::string("FightManager: no ") + pWhat + " came from the pool; the round goes on without it");
        return nullptr;
    }
    const char* missing = nullptr;
    FruitItem* item = pGo->GetComponent<FruitItem>();
    if (!item) missing = "FruitItem";
    else if (!pGo->GetComponent<Eng::Rigidbody2D>()) missing = "Rigidbody2D";
    else if (!pGo->GetComponent<Eng::Collider2D>()) missing = "collider";
    if (missing) {
        Lorq::TLogger::Error("FightManager: fruit template \"" + pGo->name + "\" has no " + missing + "; left out");
        Eng::Destroy(pGo.get());
        return nullptr;
    }
    return item;
}

void FightManager::OnThingLoaded(const std::shared_ptr<Eng::GameObject>& pGo) {
    FruitItem* item = TakeFruit(pGo, "fruit to drop");
    // The state is still Ready here, so the player can simply press again.
    if (!item) return;
    // A fruit that arrives after the round ended (its template loaded late), or while another one
    // hangs (two presses before the first answer), is put away.
    if (GameApp::state == GameState::GameOver || GameApp::state == GameState::CaculteScore || hangingFruit()) {
        Lorq::TovlinApp::Thing()->ReturnThingToPool(kFruitGroup, std::to_string(static_cast<int>(item->fruitType)), pGo.get());
        return;
    }
    pGo->transform()->SetParent(fruitHolder);
    // The handle must be set before Release below, which finds its fruit through it.
    mFruitItem = Eng::Handle<Eng::Component>(std::static_pointer_cast<Eng::Component>(pGo->GetComponentShared<FruitItem>()));
    item->OnBorn();
    item->Hang();
    item->SetPos({ClampHangingX(*item, mStartPos.x), mStartPos.y, mStartPos.z});
    FightModel::AddItem(item);
    // StandBy has to come before the immediate drop: Release moves the state on to InProgress, and
    // setting it afterwards would undo that.
    GameApp::state = GameState::StandBy;
    if (mDropOnArrival) {
        mDropOnArrival = false;
        Release();
    }
}

// Only looks at the queue and removes nothing. The queue is flat, two entries to a pair, so with
// four entries the last pair is at 2 and 3. The birth numbers are noted now, to be compared when
// the answer arrives.
FightManager::CombinePair FightManager::LastQueuedPair() {
    auto& queue = FightModel::combineWaitQueue;
    const int n = queue.Count();
    if (n < 2) return {};
    FruitItem* left = queue[n - 2];
    FruitItem* right = queue[n - 1];
    return {left, right, left->birth(), right->birth()};
}

bool FightManager::TakeQueuedPair(const CombinePair& pPair) {
    auto& queue = FightModel::combineWaitQueue;
    // Steps by two, so fruits must enter and leave the queue as pairs.
    for (int i = 0; i + 1 < queue.Count(); i += 2) {
        if (queue[i] != pPair.left || queue[i + 1] != pPair.right) continue;
        // Liveness is tested before birth() is read from either fruit. Equal pointers are not
        // enough, since a pooled object can be queued again in a later life.
        if (!Eng::IsAlive(pPair.left) || !Eng::IsAlive(pPair.right) || pPair.left->birth() != pPair.leftBirth ||
            pPair.right->birth() != pPair.rightBirth)
            return false;
        // The higher index goes first; removing i first would shift the partner down to i.
        queue.RemoveAt(i + 1);
        queue.RemoveAt(i);
        return true;
    }
    return false;
}

// Must be called right after the pair is queued, since the last pair is the one captured. An
// unknown number still goes through OnCombineLoaded with no object, so the pair is scored and
// leaves instead of blocking the queue.
void FightManager::GenCombineFruit(int pIndex) {
    const CombinePair pair = LastQueuedPair();
    if (!IsFruitType(pIndex)) {
        Lorq::TLogger::Error("FightManager: there is no fruit " + std::to_string(pIndex) + " to merge into");
        OnCombineLoaded(nullptr, pair);
        return;
    }
    Lorq::TovlinApp::Thing()->GetThingGoInPool(kFruitGroup, std::to_string(pIndex), [pair](const std::shared_ptr<Eng::GameObject>& pGo) {
        if (FightManager* field = FightManager::Instance()) field->OnCombineLoaded(pGo, pair);
    });
}

void FightManager::OnCombineLoaded(const std::shared_ptr<Eng::GameObject>& pGo, const CombinePair& pPair) {
    // Taking the pair first means one pair is paid once, and the clean-up in DispiseFruit no
    // longer finds it waiting.
    if (!TakeQueuedPair(pPair)) {
        // The pair left meanwhile (swept, exploded, a new round cleared the field): no result.
        if (pGo) {
            if (FruitItem* item = pGo->GetComponent<FruitItem>())
                Lorq::TovlinApp::Thing()->ReturnThingToPool(kFruitGroup, std::to_string(static_cast<int>(item->fruitType)), pGo.get());
            else Eng::Destroy(pGo.get());
        }
        return;
    }
    FruitItem* a = pPair.left;
    FruitItem* b = pPair.right;
    // Without a usable result only the new fruit is missing; the score and the removal of the pair
    // below still happen.
    if (FruitItem* item = TakeFruit(pGo, "merge result")) {
        pGo->transform()->SetParent(fruitHolder);
        item->OnBorn();
        item->SetPos((a->transform()->position() + b->transform()->position()) * 0.5f);
        item->AddRigidy();
        item->DoCombineAnim();
        FightModel::AddItem(item);
    }
    // The merge pays twice the fruit's score, so 4 gives 8. Score and positions are read before
    // the two fruits go back to the pool, where they may be changed.
    AddScore(a->fruitScore << 1);
    GameApp::ShowMergePoints((a->transform()->position() + b->transform()->position()) * 0.5f, a->fruitScore << 1);
    DispiseFruit(a);
    DispiseFruit(b);
}

// No result fruit is needed, so the pair is taken off the queue and scored at once without asking
// the pool.
void FightManager::CombineToEnd() {
    // The pair just queued, not the oldest one still waiting for its result.
    const CombinePair pair = LastQueuedPair();
    if (!TakeQueuedPair(pair)) return;
    FruitItem* a = pair.left;
    FruitItem* b = pair.right;
    AddScore(a->fruitScore << 1);
    FruitSounds::MergeTop();
    GameApp::ShowMergePoints((a->transform()->position() + b->transform()->position()) * 0.5f, a->fruitScore << 1);
    DispiseFruit(a);
    DispiseFruit(b);
}

// Can be called again for the same fruit: the list and the queue are cleaned each time, but an
// inactive object stops before it would be disposed and returned twice.
void FightManager::DispiseFruit(FruitItem* pItem) {
    if (!Eng::IsAlive(pItem) || !pItem->gameObject()) return;
    FightModel::RemoveItem(pItem);
    // A fruit swept or exploded while its merge result is on the way: that merge is off.
    FightModel::RemoveWaitCombine(pItem);
    if (!pItem->gameObject()->activeSelf()) return; // already back in its pool
    pItem->Dispose();
    // Back under its template's number, where the next request for that fruit finds it.
    Lorq::TovlinApp::Thing()->ReturnThingToPool(kFruitGroup, std::to_string(static_cast<int>(pItem->fruitType)), pItem->gameObject());
}

// The count goes down without a check, so the caller must know that a bomb is left. The flag is
// set before the walk starts because the walk clears it at its end; until then Take and Steer
// refuse.
void FightManager::BoomSkill() {
    FightModel::adTimesCount -= 1;
    GameApp::SendMainCommand(GameApp::kCmdBombsLeft);
    mIsBoomSkill = true;
    mBoomWalk = StartCoroutine(BoomWalk());
}

Eng::Routine FightManager::BoomWalk() {
    // The list is read afresh at each step: exploded fruits leave it when their explosion ends.
    for (int i = 0; i < FightModel::allItems.Count(); ++i) {
        // With four fruits and none leaving, the bound is 2.8, so indexes 0 to 2 explode and 3 is
        // passed over. Passed fruits cost no wait.
        if (static_cast<float>(i) > kBoomShare * static_cast<float>(FightModel::allItems.Count())) continue;
        FruitItem* item = FightModel::allItems[i];
        item->ShowBoom();
        AddScore(item->fruitScore * 2);
        co_await Eng::WaitForSeconds{kBoomGap};
    }
    mIsBoomSkill = false;
}

// Runs after each drop's fall time. It leaves an ended round's state alone, then decides on an
// interstitial or the rating window from the play count, which is 0 without game data.
void FightManager::FruitFallComplete() {
    if (GameApp::state == GameState::StandBy || GameApp::state == GameState::InProgress) GameApp::state = GameState::Ready;
    PersistGameData* game = GamePlayer::Game();
    const int rounds = game ? game->GetCount(GConst::kPlayCountId) : 0;
    if (rounds >= 2) {
        if (FightModel::levelScore >= FightModel::fullIdIndex * kFullStep) {
            // Moves on before the draw, so a draw that fails waits for the next 500 points instead
            // of being repeated at every drop. One call passes one step, however far the score has
            // jumped.
            FightModel::fullIdIndex += 1;
            if (Lorq::RandomTool::RateWeight(70, 100)) ShowInterstitial();
        }
        // The rating window is therefore asked for only at play counts of 5 or less.
        if (rounds > 5) return;
    }
    if (FightModel::levelScore >= kRateScore) OpenRateWindow();
}

void FightManager::ShowInterstitial() { Lorq::TovlinApp::Ad()->ShowFull(OnField(&FightManager::FullCallback)); }

void FightManager::OpenRateWindow() { Lorq::TovlinApp::UI()->Open<RateController>(); }

// Nothing in the round depends on how the interstitial ended.
void FightManager::FullCallback(Lorq::AdErrorCode /*pCode*/) {}

void FightManager::ClearData() {
    // A round restarted under a running bomb: its walk must not go on over the new round.
    if (mBoomWalk) mBoomWalk.Stop();
    mBoomWalk = {};
    mIsBoomSkill = false;
    // Each round's sounds vary their own way, the same way every time that round is played.
    auto* game = GamePlayer::Game();
    FruitSounds::NewRound(static_cast<std::uint32_t>(game ? game->GetCount(GConst::kPlayCountId) : 0));
    // The model and the handle let go of their fruits before the holder's children are cleared, so
    // neither is left naming a cleared fruit. The command goes last, when the field is empty.
    // GameApp::state is not changed here.
    FightModel::ClearData();
    mFruitItem.Reset();
    mSteeredByKeys = mDropOnArrival = false;
    Lorq::TransUtil::ClearChild(fruitHolder);
    GameApp::SendMainCommand(GameApp::kCmdRoundStart);
}

// The command follows the change, so its receivers read the new total.
void FightManager::AddScore(int pScore) {
    FightModel::levelScore += pScore;
    GameApp::SendMainCommand(GameApp::kCmdScore);
}

void FightManager::GameOver() {
    // Further calls during the wait before the sweep would each start another timer.
    if (GameApp::state == GameState::GameOver) return;
    GameApp::state = GameState::GameOver;
    Lorq::TovlinApp::Timer()->WaitGameSecond(kGameOverSeconds, OnField(&FightManager::CaculateScore));
}

void FightManager::CaculateScore() {
    GameApp::state = GameState::CaculteScore;
    if (!top) {
        // Without a line there is nothing to sweep, but the round must still be reported as over.
        CaculateComplete();
        return;
    }
    // Down the field on the tween library's default ease: every fruit the line crosses is
    // scored and leaves (FruitItem's trigger).
    Eng::Tweens::Kill(top);
    Eng::Tweens::MoveY(top, kSweepEndY, kSweepSeconds).OnComplete([] {
        if (FightManager* field = FightManager::Instance()) field->CaculateComplete();
    });
}

// The line is back at its resting height before the command goes out. The state stays
// CaculteScore, so Take refuses until it is set to Ready elsewhere.
void FightManager::CaculateComplete() {
    if (top) {
        const Eng::Vector3 p = top->position();
        top->SetPosition({p.x, mTopRestY, p.z});
    }
    GameApp::SendMainCommand(GameApp::kCmdRoundOver);
}

// Copies the scene paths only. Pointers, handles and round state belong to one field, and the copy
// finds its own in Awake.
std::shared_ptr<Eng::Component> FightManager::Clone() const {
    auto copy = std::make_shared<FightManager>();
    copy->fruitHolderPath = fruitHolderPath;
    copy->topPath = topPath;
    copy->guidePath = guidePath;
    copy->floorPath = floorPath;
    return copy;
}

} // namespace ZK::Fruit::Vimble
