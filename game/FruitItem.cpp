#include "game/FruitItem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SpriteAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "framework/app/TovlinApp.h"
#include "framework/sound/SoundManager.h"
#include "framework/util/RandomTool.h"
#include "game/FightManager.h"
#include "game/FightModel.h"
#include "game/FruitSounds.h"
#include "game/GameApp.h"

namespace ZK::Fruit::Vimble {

Eng::Rigidbody2D* FruitItem::body() const { return gameObject() ? gameObject()->GetComponent<Eng::Rigidbody2D>() : nullptr; }
float FruitItem::worldRadius() const {
    const auto* circle = gameObject() ? gameObject()->GetComponent<Eng::CircleCollider2D>() : nullptr;
    if (!circle) return 0;
    const Eng::Vector3 scale = transform()->lossyScale();
    return circle->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

Eng::Collider2D* FruitItem::collider() const { return gameObject() ? gameObject()->GetComponent<Eng::Collider2D>() : nullptr; }

void FruitItem::Awake() {
    if (!boom && !boomPath.empty())
        if (Eng::Transform* child = transform()->Find(boomPath)) boom = child->gameObject()->GetComponent<Eng::SpriteAnimation>();
    if (boom) boom->Complete = [this](Eng::TrackEntry& pEntry) { FruitBoomComplete(pEntry); };
    if (mHasTemplateState) return;
    mHasTemplateState = true;
    Eng::Rigidbody2D* rb = body();
    mTemplateGravity = rb ? rb->gravityScale() : 0;
    mTemplateScale = transform()->localScale();
    mTemplateRotation = transform()->localRotation();
}

void FruitItem::OnDestroy() {
    // A fruit destroyed with the field (a new round, a scene unload) leaves the round's lists.
    FightModel::RemoveItem(this);
    FightModel::RemoveWaitCombine(this);
}

void FruitItem::OnBorn() {
    mIsCombine = false;
    mIsCollision = false;
    ++mBirth;
    mAirContacts.clear();
    mIsBoom = false;
    Eng::Tweens::Kill(transform());
    if (boom) {
        boom->ClearTracks();
        boom->gameObject()->SetActive(false);
    }
    // A fruit from the pool starts as its template: still, upright, at its size, not falling.
    transform()->SetLocalScale(mTemplateScale);
    transform()->SetLocalRotation(mTemplateRotation);
    if (Eng::Collider2D* shape = collider()) shape->SetEnabled(true);
    if (Eng::Rigidbody2D* rb = body()) {
        rb->SetGravityScale(mTemplateGravity);
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
}

void FruitItem::Combine() {
    mIsCombine = true;
    if (Eng::Rigidbody2D* rb = body()) rb->SetGravityScale(kCombineGravity);
}

void FruitItem::Dispose() {
    Eng::Tweens::Kill(transform());
    if (Eng::Rigidbody2D* rb = body()) rb->SetGravityScale(kCombineGravity);
}

void FruitItem::ShowBoom() {
    if (!boom) {
        // A template without its explosion still leaves the field.
        FruitBoomCompleteWithoutAnimation();
        return;
    }
    mIsBoom = true;
    boom->gameObject()->SetActive(true);
    FruitSounds::Pop(fruitType);
    // A template whose explosion has no "boom" animation still leaves the field.
    if (!boom->SetAnimation(0, kBoomAnim, false)) FruitBoomCompleteWithoutAnimation();
}

void FruitItem::FruitBoomCompleteWithoutAnimation() {
    mIsBoom = true;
    if (FightManager* field = FightManager::Instance()) field->DispiseFruit(this);
}

void FruitItem::FruitBoomComplete(Eng::TrackEntry& pEntry) {
    const bool exploded = mIsBoom && pEntry.animationName() == kBoomAnim;
    boom->SetEmptyAnimation(0, 0);
    boom->gameObject()->SetActive(false);
    // The merge sparkle only hides; the explosion takes the fruit with it.
    if (!exploded) return;
    if (FightManager* field = FightManager::Instance()) field->DispiseFruit(this);
}

void FruitItem::SetPos(Eng::Vector3 pPos) { transform()->SetPosition(pPos); }

void FruitItem::Hang() {
    if (Eng::Collider2D* shape = collider()) shape->SetEnabled(false);
}

void FruitItem::AddRigidy() {
    if (Eng::Collider2D* shape = collider()) shape->SetEnabled(true);
    if (Eng::Rigidbody2D* rb = body()) rb->SetGravityScale(kDropGravity);
}

void FruitItem::DoCombineAnim() {
    FruitSounds::Merge(fruitType);
    // A short sparkle at the merge's midpoint (where the new fruit is born), when the template has one.
    if (boom && boom->FindClip(kPopAnim)) {
        boom->gameObject()->SetActive(true);
        boom->SetAnimation(0, kPopAnim, false);
    }
    Eng::Transform* t = transform();
    Eng::Tweens::Kill(t);
    Eng::Tweens::NewSequence()
        .Append(Eng::Tweens::Scale(t, kPopScale, kPopSeconds))
        .Append(Eng::Tweens::Scale(t, kRestScale, kSettleSeconds))
        .SetTarget(t);
}

void FruitItem::OnCollisionEnter2D(const Eng::Collision2D& pCollision) {
    if (mIsCombine || mIsBoom || !pCollision.gameObject) return;
    Eng::GameObject* other = pCollision.gameObject;
    const bool otherIsFruit = other->tag == kFruitTag;
    FruitItem* fruit = otherIsFruit ? other->GetComponent<FruitItem>() : nullptr;
    if (!mIsCollision) {
        // The floor, or a fruit of the heap, makes this one part of the heap. Two fruits that
        // meet in the air (the last drop and the one let go right after it) are not the heap:
        // they remember each other, and whichever reaches the heap first brings the other along.
        if (other->tag == kFloorTag || (otherIsFruit && (!fruit || fruit->mIsCollision))) Touch();
        else if (fruit) RememberAirContact(*fruit);
    }
    if (!otherIsFruit) return;
    FightManager* field = FightManager::Instance();
    if (!fruit || !field) return;
    if (fruit->fruitType == fruitType) {
        if (fruit->mIsCombine || fruit->mIsBoom) return;
        fruit->Combine();
        Combine();
        FightModel::AddWaitCombine(this, fruit);
        if (fruitType == kLastFruitType) field->CombineToEnd();
        else field->GenCombineFruit(static_cast<int>(fruitType) + 1);
        return;
    }
    // A nudge sideways (-1 or 0) in the other fruit's own axes keeps heaps from standing still.
    if (Eng::Rigidbody2D* rb = fruit->body()) rb->AddRelativeForce({static_cast<float>(Lorq::RandomTool::Range(-1, 1)), 0});
}

void FruitItem::OnCollisionExit2D(const Eng::Collision2D& pCollision) {
    if (mAirContacts.empty() || !pCollision.gameObject) return;
    const FruitItem* fruit = pCollision.gameObject->GetComponent<FruitItem>();
    std::erase_if(mAirContacts, [fruit](const AirContact& c) { return c.fruit.Get() == fruit; });
}

void FruitItem::RememberAirContact(FruitItem& pOther) {
    for (const AirContact& c : mAirContacts)
        if (c.fruit.Get() == &pOther && c.birth == pOther.mBirth) return;
    auto shared = pOther.gameObject()->GetComponentShared<FruitItem>();
    mAirContacts.push_back({Eng::Handle<Eng::Component>(std::static_pointer_cast<Eng::Component>(shared)), pOther.mBirth});
}

void FruitItem::Touch() {
    if (mIsCollision) return;
    mIsCollision = true;
    FruitSounds::Land(fruitType);
    // The fruits still touching this one in the air are on the heap now too (if they are still
    // the fruits they were: a pooled fruit comes back with a new birth).
    // Only OnCollisionEnter2D adds to the list, and a fruit already on the heap returns at once,
    // so the walk below never sees the list change.
    for (const AirContact& c : mAirContacts) {
        auto* fruit = static_cast<FruitItem*>(c.fruit.Get());
        if (fruit && fruit->mBirth == c.birth && fruit->isActiveAndEnabled()) fruit->Touch();
    }
    mAirContacts.clear();
}

void FruitItem::OnTriggerStay2D(Eng::Collider2D& pOther) {
    if (GameApp::state == GameState::GameOver || !mIsCollision || mIsBoom) return;
    if (!pOther.gameObject() || pOther.gameObject()->tag != kTopTag) return;
    FightManager* field = FightManager::Instance();
    if (!field) return;
    if (GameApp::state != GameState::CaculteScore) {
        field->GameOver();
        return;
    }
    field->AddScore(fruitScore);
    field->DispiseFruit(this);
}

std::shared_ptr<Eng::Component> FruitItem::Clone() const {
    auto copy = std::make_shared<FruitItem>();
    copy->fruitType = fruitType;
    copy->fruitScore = fruitScore;
    copy->boomPath = boomPath;
    return copy;
}

} // namespace ZK::Fruit::Vimble
