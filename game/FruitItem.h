#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/FruitType.h"

namespace Eng {
class Collider2D;
class Rigidbody2D;
class SpriteAnimation;
class TrackEntry;
} // namespace Eng

namespace ZK::Fruit::Vimble {

// The component on every fruit: its kind and score, merging on contact with its own kind, the
// top line, and the merge and explosion animations. A fruit comes from the pool group "fruit"
// and goes back to it; OnBorn gives a reused fruit its template state again.
class FruitItem : public Eng::Component {
public:
    static constexpr const char* kFruitTag = "Fruit";
    static constexpr const char* kFloorTag = "Floor";
    static constexpr const char* kTopTag = "Top";
    static constexpr float kDropGravity = 2.5f;
    static constexpr float kCombineGravity = 1.0f;
    static constexpr float kPopScale = 1.12f;
    static constexpr float kRestScale = 0.8f;
    static constexpr const char* kBoomAnim = "boom"; // the explosion, on the boom child
    static constexpr const char* kPopAnim = "pop";   // the merge sparkle, on the same child
    static constexpr float kPopSeconds = 0.22f;
    static constexpr float kSettleSeconds = 0.1f;

    const char* TypeName() const override { return "FruitItem"; }

    FruitType fruitType = FruitType::A1;
    int fruitScore = 0;
    bool mIsCombine = false; // merging: takes part in no further contact handling
    // Part of the heap: has touched the floor, or a fruit of the heap, since it appeared.
    bool mIsCollision = false;
    bool mIsBoom = false; // exploding: leaves the field when the explosion ends
    // The explosion child's name, and its animation once awake.
    std::string boomPath = "boom";
    Eng::SpriteAnimation* boom = nullptr;

    Eng::Rigidbody2D* body() const;
    Eng::Collider2D* collider() const;
    // The circle collider's radius in world units (0 without one).
    float worldRadius() const;

    void OnBorn();
    void Combine();
    // Kills the merge animation without completing it; gravity scale 1.
    void Dispose();
    void ShowBoom();
    void FruitBoomComplete(Eng::TrackEntry& pEntry);
    void SetPos(Eng::Vector3 pPos);
    // The fruit hangs at the top: it takes no part in contacts until it is let go, so neither the
    // fruit that just fell below it nor anything else can touch it, merge with it or push it.
    void Hang();
    // Lets the fruit fall (gravity scale 2.5), its collider on again.
    void AddRigidy();
    // Pops on the tween library (default ease): to scale 1.12 in 0.22 s, then to 0.8 (the
    // templates' own scale) in 0.1 s; the boom child sparkles meanwhile.
    void DoCombineAnim();

    // Which life of a pooled fruit this is (counts OnBorn).
    unsigned birth() const { return mBirth; }

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Eng::Collision2D& pCollision) override;
    void OnCollisionExit2D(const Eng::Collision2D& pCollision) override;
    void OnTriggerStay2D(Eng::Collider2D& pOther) override;
    std::shared_ptr<Component> Clone() const override;

private:
    struct AirContact {
        Eng::Handle<Eng::Component> fruit;
        unsigned birth = 0;
    };

    void FruitBoomCompleteWithoutAnimation();
    // Joins the heap (mIsCollision), with the fruits touching this one in the air.
    void Touch();
    void RememberAirContact(FruitItem& pOther);

    // The template's state, taken when the fruit first wakes.
    bool mHasTemplateState = false;
    float mTemplateGravity = 0;
    Eng::Vector3 mTemplateScale = Eng::Vector3::one();
    Eng::Quaternion mTemplateRotation;
    unsigned mBirth = 0;                  // counts OnBorn: which life of a pooled fruit
    std::vector<AirContact> mAirContacts; // fruits met in the air, before either reached the heap
};

} // namespace ZK::Fruit::Vimble
