#include "game/FruitItem.h"

#include <cmath>

#include "engine/anim/SpriteAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/app/TovlinApp.h"
#include "framework/sound/SoundManager.h"
#include "framework/util/RandomTool.h"
#include "game/FightManager.h"
#include "game/FightModel.h"
#include "game/GameApp.h"

namespace ZK::Fruit::Vimble {

namespace {
// The tweening default: out-quad.
float OutQuad(float pT) { return 1 - (1 - pT) * (1 - pT); }
} // namespace

Eng::Rigidbody2D* FruitItem::body() const { return gameObject() ? gameObject()->GetComponent<Eng::Rigidbody2D>() : nullptr; }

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
    while (FightModel::combineWaitQueue.Remove(this)) {}
}

void FruitItem::OnBorn() {
    mIsCombine = false;
    mIsCollision = false;
    mIsBoom = false;
    mCombineAnim.Stop();
    if (boom) {
        boom->ClearTracks();
        boom->gameObject()->SetActive(false);
    }
    // A fruit from the pool starts as its template: still, upright, at its size, not falling.
    transform()->SetLocalScale(mTemplateScale);
    transform()->SetLocalRotation(mTemplateRotation);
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
    mCombineAnim.Stop();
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
    Lorq::TovlinApp::Sound()->PlaySkill("boom");
    boom->SetAnimation(0, "boom", false);
}

void FruitItem::FruitBoomCompleteWithoutAnimation() {
    mIsBoom = true;
    if (FightManager* field = FightManager::Instance()) field->DispiseFruit(this);
}

void FruitItem::FruitBoomComplete(Eng::TrackEntry& /*pEntry*/) {
    if (!mIsBoom) return;
    boom->SetEmptyAnimation(0, 0);
    boom->gameObject()->SetActive(false);
    if (FightManager* field = FightManager::Instance()) field->DispiseFruit(this);
}

void FruitItem::SetPos(Eng::Vector3 pPos) { transform()->SetPosition(pPos); }

void FruitItem::AddRigidy() {
    if (Eng::Rigidbody2D* rb = body()) rb->SetGravityScale(kDropGravity);
}

void FruitItem::DoCombineAnim() {
    Lorq::TovlinApp::Sound()->PlayUI("merge2");
    mCombineAnim.Stop();
    mCombineAnim = StartCoroutine(CombineAnim());
}

Eng::Routine FruitItem::CombineAnim() {
    struct Leg {
        float to, seconds;
    };
    for (Leg leg : {Leg{kPopScale, 0.22f}, Leg{kRestScale, 0.1f}}) {
        const Eng::Vector3 from = transform()->localScale();
        for (float t = 0; t < leg.seconds;) {
            co_await Eng::WaitForNextFrame{};
            t += Eng::Time::deltaTime();
            const float k = OutQuad(std::min(1.0f, t / leg.seconds));
            transform()->SetLocalScale(Eng::Vector3::Lerp(from, Eng::Vector3::one() * leg.to, k));
        }
    }
}

void FruitItem::OnCollisionEnter2D(const Eng::Collision2D& pCollision) {
    if (mIsCombine || mIsBoom || !pCollision.gameObject) return;
    Eng::GameObject* other = pCollision.gameObject;
    const bool otherIsFruit = other->tag == kFruitTag;
    if (!mIsCollision && (otherIsFruit || other->tag == kFloorTag)) {
        mIsCollision = true;
        Lorq::TovlinApp::Sound()->PlayUI("hit");
    }
    if (!otherIsFruit) return;
    FruitItem* fruit = other->GetComponent<FruitItem>();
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
    if (Eng::Rigidbody2D* rb = fruit->body())
        rb->AddRelativeForce({static_cast<float>(Lorq::RandomTool::Range(-1, 1)), 0});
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
