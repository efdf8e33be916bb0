#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/ads/AdType.h"

namespace Eng {
class Camera;
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace Eng

namespace ZK::Fruit::Vimble {

class FruitItem;

// The play field: turns the pointer into hanging, moving and dropped fruits, makes merge
// results, runs the bomb, ends the round at the top line and sweeps the field for the final
// score. One per scene, reachable as Instance().
class FightManager : public Eng::Component {
public:
    static constexpr const char* kFruitGroup = "fruit";
    static constexpr float kLimit = 3.15f; // the hanging fruit, edge to edge, stays in [-kLimit, kLimit]
    static constexpr float kSweepEndY = -6.0f;
    static constexpr float kSweepSeconds = 2.0f;
    static constexpr float kFallSeconds = 0.3f;     // from a release to FruitFallComplete
    static constexpr float kGameOverSeconds = 2.0f; // from the top line to the sweep
    static constexpr float kBoomShare = 0.7f;       // the bomb reaches this share of the field
    static constexpr float kBoomGap = 0.1f;
    static constexpr int kFullStep = 500; // score step of an interstitial
    static constexpr int kRateScore = 100;
    static constexpr float kLineFadeSeconds = 0.25f; // the top line's fade in or out
    static constexpr float kKeySteerSpeed = 6.0f;    // world units per game second of a held arrow key

    const char* TypeName() const override { return "FightManager"; }

    static FightManager* Instance() { return sInstance; }

    // Scene paths (from this object) of the fruit parent and the top line, set in the scene.
    std::string fruitHolderPath = "fruitHolder";
    std::string topPath = "top";
    // The drop guide (a SpriteRenderer whose sprite is a tall strip of dots) and the floor (a box
    // collider), both optional.
    std::string guidePath = "guide";
    std::string floorPath = "floor";
    Eng::Transform* fruitHolder = nullptr;
    Eng::Transform* top = nullptr;
    Eng::Camera* mMainCamera = nullptr;
    Eng::Vector3 mStartPos;
    Eng::Vector2 mLimit{-kLimit, kLimit};
    bool mIsBoomSkill = false;

    // The hanging fruit, or null.
    FruitItem* hangingFruit() const;
    // Where the hanging fruit's centre may go for pWorldX: its whole circle within mLimit, so it
    // never reaches into a wall.
    float ClampHangingX(const FruitItem& pFruit, float pWorldX) const;
    // The top line's world y between sweeps: where the loaded scene put it.
    float topRestY() const { return mTopRestY; }

    // What the player does, by pointer or by keys. Take: in Ready, ask for the next fruit to hang
    // at world x (false otherwise), following the pointer or the keys; with pDrop it falls as
    // soon as it hangs. Release: let the hanging fruit fall. TakeByKeys: take one where the last
    // one hung; it follows the keys, not the pointer, until the next press. Steer: move the
    // hanging fruit by pDx. DropByKeys: release the hanging fruit, or take one that falls at once.
    bool Take(float pWorldX, bool pByKeys = false, bool pDrop = false);
    void Release();
    void TakeByKeys(bool pDrop);
    void Steer(float pDx);
    void DropByKeys();
    // Where a fruit's centre comes to rest if it falls straight down now: on the first fruit (or the
    // floor) its circle meets straight below.
    float LandingY(const FruitItem& pFruit) const;
    // The top line's look, shown only while a fruit that has touched something comes within its
    // radius of the line, and through the sweep.
    Eng::SpriteRenderer* topLook() const;
    Eng::SpriteRenderer* guide() const;

    void GenFruit();
    void OnThingLoaded(const std::shared_ptr<Eng::GameObject>& pGo);
    // The two fruits of one merge, as they were when they met: a pooled fruit that left and came
    // back is a new life, not this pair.
    struct CombinePair {
        FruitItem* left = nullptr;
        FruitItem* right = nullptr;
        unsigned leftBirth = 0;
        unsigned rightBirth = 0;
    };

    // Asks the pool for the merge result of the pair queued last.
    void GenCombineFruit(int pIndex);
    // Pool answers do not come in the order they were asked for (a pooled fruit answers at once,
    // a template not loaded yet frames later), so each answer takes its own pair off the queue;
    // a pair that left meanwhile (swept, exploded, a new round) gets no result.
    void OnCombineLoaded(const std::shared_ptr<Eng::GameObject>& pGo, const CombinePair& pPair);
    // Two of the last kind: scored, and both leave.
    void CombineToEnd();
    void DispiseFruit(FruitItem* pItem);
    void BoomSkill();
    void FruitFallComplete();
    void FullCallback(Lorq::AdErrorCode pCode);
    // Round start: the model, the bomb flag, and every fruit on the field.
    void ClearData();
    void AddScore(int pScore);
    void CaculateScore();
    void CaculateComplete();
    void StartFight() { ClearData(); }
    void GameOver();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    std::shared_ptr<Component> Clone() const override;

private:
    static inline FightManager* sInstance = nullptr;

    // The fruit of a pool answer, or null (with an error line; the object is put away) when
    // the answer is empty or the template is not a fruit.
    FruitItem* TakeFruit(const std::shared_ptr<Eng::GameObject>& pGo, const char* pWhat);
    // The pair queued last, or an empty pair.
    static CombinePair LastQueuedPair();
    // Takes the pair off the queue; false when it is no longer there as it was.
    static bool TakeQueuedPair(const CombinePair& pPair);
    float PointerWorldX() const;
    void ShowInterstitial();
    void OpenRateWindow();
    Eng::Routine BoomWalk();

    // The drop guide from the hanging fruit down to where it lands, and the top line's fade.
    void ShowGuide();
    void FadeTopLine();
    bool FruitNearTopLine() const;

    Eng::Handle<Eng::Component> mFruitItem; // the hanging fruit's FruitItem
    bool mSteeredByKeys = false;            // the hanging fruit follows the keys, not the pointer
    bool mDropOnArrival = false;            // a key drop asked for a fruit that has not hung yet
    float mTopRestY = 0;
    Eng::RoutineHandle mBoomWalk;         // the bomb's walk over the field, while it runs
    Eng::Handle<Eng::Component> mGuide;   // the drop guide's SpriteRenderer
    Eng::Handle<Eng::Component> mTopLook; // the top line's SpriteRenderer
    float mFloorTop = -1e9f;              // world y of the floor's top face
    // The guide's strip, and the sprites cut from its top: one per number of dots.
    std::shared_ptr<Eng::Sprite> mGuideStrip;
    std::vector<std::shared_ptr<Eng::Sprite>> mGuideCuts;
};

} // namespace ZK::Fruit::Vimble
