/*
 * Plays a burst in which each icon gets two overlapping moves, out to a scatter point and on to
 * the target. PlayAnim checks the request and records source and target, then Play draws the
 * random plans if needed and starts the tweens. Every arrival goes through Complete, which counts
 * mRunning down, and the last one reaches Finish, which frees the component for another play and
 * tells the listeners. The icons are gathered in Awake, so that has to run first.
 */
#include "framework/ui/anim/UDiamondFlyAnim.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "framework/base/TLogger.h"
#include "framework/util/RandomTool.h"

namespace Lorq {

// Collects the children present at this moment; later ones do not join the burst. Children without
// a RectTransform are skipped, and icons are parked at mEndPos, by default 10000 units along local
// x, until a play needs them.
void UDiamondFlyAnim::Awake() {
    mRectTrans = dynamic_cast<Eng::RectTransform*>(transform());
    for (int i = 0; i < transform()->childCount(); ++i)
        if (auto* icon = dynamic_cast<Eng::RectTransform*>(transform()->GetChild(i))) {
            icon->SetLocalPosition(mEndPos);
            mAllTrans.Add(icon);
        }
}

void UDiamondFlyAnim::OnDestroy() {
    // Expires the token before the tweens are killed, so a completion raised from then on no
    // longer touches this object.
    mAlive.reset();
    for (Eng::Tween& t : mTweens) t.Kill();
}

std::vector<Eng::Vector3> UDiamondFlyAnim::scatterPoints() const {
    std::vector<Eng::Vector3> out;
    for (const Plan& p : mPlans) out.push_back(p.scatter);
    return out;
}

void UDiamondFlyAnim::PlayAnim(Eng::Transform* pFrom, Eng::Transform* pTo) {
    if (mIsPlaying) return;
    mIsPlaying = true;
    if (!pFrom) pFrom = transform();
    // mFromRaw is only compared, never dereferenced, so it may outlive the source it pointed to. A
    // different source drops the plans, which makes Play draw new ones.
    if (pFrom != mFromRaw) {
        for (Eng::RectTransform* icon : mAllTrans) Eng::Tweens::Kill(icon);
        mPlans.clear();
        mInitTweenAnim = false;
    }
    mFromRaw = pFrom;
    mFrom = pFrom->gameObject()->shared();
    mTo = pTo ? pTo->gameObject()->shared() : nullptr;
    // Play uses mTo without a null check, so a missing target has to end here.
    if (mAllTrans.Empty() || !pTo) {
        Finish(); // nothing to fly: the caller still hears the end
        return;
    }
    mToOldScale = pTo->localScale();
    Play();
}

void UDiamondFlyAnim::Play() {
    Eng::Transform* from = mFrom.Get() ? mFrom.Get()->transform() : transform();
    Eng::Transform* to = mTo.Get()->transform();
    // The icons start at anchored position (0, 0) under this object, so moving it to the source is
    // what makes them burst from there.
    transform()->SetPosition(from->position());
    if (!mInitTweenAnim) {
        const Eng::Vector3 here = transform()->position();
        mPlans.assign(static_cast<std::size_t>(mAllTrans.Count()), Plan{});
        for (Plan& p : mPlans) {
            p.inTime = RandomTool::Range(mInTime1, mInTime2);
            p.outTime = RandomTool::Range(mOutTime1, mOutTime2);
            // The scatter area is a square, not a circle: with here.x = 10 and radius 3, x falls
            // between 7 and 13.
            p.scatter = {here.x + RandomTool::Range(-radius, radius), here.y + RandomTool::Range(-radius, radius), 0};
            p.destination = to->position();
        }
        mInitTweenAnim = true;
    }
    mTweens.clear();
    // Set before the tweens are created, so each arrival counts down from the full number.
    mRunning = mAllTrans.Count();
    std::weak_ptr<bool> alive = mAlive;
    for (int i = 0; i < mAllTrans.Count(); ++i) {
        Eng::RectTransform* icon = mAllTrans[i];
        const Plan& p = mPlans[static_cast<std::size_t>(i)];
        icon->SetAnchoredPosition({0, 0});
        const float scale = RandomTool::Range(mScaleLeft, mScaleRight);
        icon->SetLocalScale({scale, scale, scale});
        mTweens.push_back(Eng::Tweens::Move(icon, p.scatter, p.inTime).SetEase(Eng::Ease::OutCirc));
        // The flight out begins mDelayOutTime before the scatter ends: an inTime of 0.6 with 0.3
        // gives a delay of 0.3 s, so the moves overlap for the other 0.3 s. The max keeps the
        // delay from going negative when inTime is the shorter one.
        mTweens.push_back(Eng::Tweens::Move(icon, p.destination, p.outTime)
                              .SetEase(Eng::Ease::InCirc)
                              .SetDelay(std::max(0.0f, p.inTime - mDelayOutTime))
                              .OnComplete([this, alive, i] {
                                  if (!alive.expired()) Complete(i);
                              }));
    }
}

// Parks the icon again and bumps the target from, say, scale 1 to 1.2 and back. Both scales are
// absolute, based on the one saved in PlayAnim, so bumps in quick succession do not add up. A
// target destroyed during the flight loses the bump, but the arrival still counts, or the play
// would never end.
void UDiamondFlyAnim::Complete(int pIcon) {
    if (pIcon < mAllTrans.Count()) mAllTrans[pIcon]->SetLocalPosition(mEndPos);
    if (Eng::GameObject* to = mTo.Get()) {
        const Eng::Vector3 bumped = mToOldScale + Eng::Vector3{0.2f, 0.2f, 0.2f};
        Eng::Tweens::NewSequence()
            .Append(Eng::Tweens::Scale(to->transform(), bumped, 0.02f))
            .AppendInterval(0.02f)
            .Append(Eng::Tweens::Scale(to->transform(), mToOldScale, 0.02f));
    }
    if (--mRunning <= 0) Finish();
}

// State is cleared before the listeners run, so a listener may start the next play from inside the
// callback. A standard exception from one is logged and goes no further.
void UDiamondFlyAnim::Finish() {
    mRunning = 0;
    mIsPlaying = false;
    try {
        onCompelte.Invoke(this);
    } catch (const std::exception& e) {
        TLogger::LogEx(e, "");
    }
}

// Reaches the icons found by Awake, so a call before that changes nothing. They share the one
// texture, and each is resized to it.
UDiamondFlyAnim* UDiamondFlyAnim::SetTexture(std::shared_ptr<Eng::Texture2D> pTex) {
    for (Eng::RectTransform* icon : mAllTrans)
        if (auto* image = icon->gameObject()->GetComponent<Eng::RawImage>()) {
            image->texture = pTex;
            image->SetNativeSize();
        }
    return this;
}

// Has no effect when the object carries no Canvas; none is added here.
UDiamondFlyAnim* UDiamondFlyAnim::SetOrder(int pNewOrder) {
    if (auto* canvas = gameObject()->GetComponent<Eng::Canvas>()) {
        canvas->overrideSorting = true;
        canvas->sortingOrder = pNewOrder;
    }
    return this;
}

const Eng::ComponentFields& UDiamondFlyAnim::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UDiamondFlyAnim>("UDiamondFlyAnim", nullptr,
                                                                                          {
                                                                                              {"radius", &UDiamondFlyAnim::radius},
                                                                                              {nullptr, &UDiamondFlyAnim::mInTime1},
                                                                                              {nullptr, &UDiamondFlyAnim::mInTime2},
                                                                                              {nullptr, &UDiamondFlyAnim::mOutTime1},
                                                                                              {nullptr, &UDiamondFlyAnim::mOutTime2},
                                                                                              {nullptr, &UDiamondFlyAnim::mDelayOutTime},
                                                                                              {nullptr, &UDiamondFlyAnim::mScaleLeft},
                                                                                              {nullptr, &UDiamondFlyAnim::mScaleRight},
                                                                                              {nullptr, &UDiamondFlyAnim::mEndPos},
                                                                                          });
    return sFields;
}

} // namespace Lorq
