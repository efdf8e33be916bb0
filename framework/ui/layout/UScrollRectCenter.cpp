/*
 * Centres a child of the scroll content once a drag ends. Awake() works out the content position
 * that centres each child, and the end of a drag picks the nearest of these and starts the glide
 * that Update() carries out. A new drag stops the glide, so the two don't pull against each other.
 */
#include "framework/ui/layout/UScrollRectCenter.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/loop/Time.h"
#include "engine/ui/ScrollRect.h"

namespace Lorq {

void UScrollRectCenter::Awake() {
    mScrollView = gameObject()->GetComponent<Eng::ScrollRect>();
    if (!mScrollView) {
        Eng::Log::Error("CenterOnChild: No ScrollRect");
        return;
    }
    mContent = mScrollView->content();
    // Centring the first or last child can put the content past the view's edge, which the elastic
    // and clamped modes would undo.
    mScrollView->movementType = Eng::ScrollRect::MovementType::Unrestricted;
    GenChildPos();
}

// Positions hold for the child count and sizes at the time of the call, so call it again when
// these change.
void UScrollRectCenter::GenChildPos() {
    mChildrenPos.Clear();
    if (!mContent || !mScrollView->viewport()) return;
    const float view = Axis(mScrollView->viewport()->rect().size());
    const float cell = Axis(cellSize);
    // A view of 500 with cells of 100 and a gap of 10 gives 200, 90, -20 and so on.
    float pos = view * 0.5f - cell * 0.5f;
    for (int i = 0; i < mContent->childCount(); ++i) {
        mChildrenPos.Add(pos);
        pos -= cell + gap;
    }
}

float UScrollRectCenter::FindClosestPos(float pCurrentPos) {
    if (mChildrenPos.Empty()) return pCurrentPos;
    int best = 0;
    for (int i = 1; i < mChildrenPos.Count(); ++i)
        if (std::abs(mChildrenPos[i] - pCurrentPos) < std::abs(mChildrenPos[best] - pCurrentPos)) best = i;
    // The search itself raises the event, before the glide begins. The check covers children
    // removed since the positions were made.
    if (best < mContent->childCount()) onCenter.Invoke(mContent->GetChild(best)->gameObject());
    return mChildrenPos[best];
}

float UScrollRectCenter::ContentPos() const {
    return moveType == CenterType::Horizontal ? mContent->localPosition().x : mContent->localPosition().y;
}

void UScrollRectCenter::SetContentPos(float pValue) {
    Eng::Vector3 p = mContent->localPosition();
    (moveType == CenterType::Horizontal ? p.x : p.y) = pValue;
    mContent->SetLocalPosition(p);
}

void UScrollRectCenter::OnDrag(Eng::PointerEventData&) { mStartCentering = false; }

void UScrollRectCenter::OnEndDrag(Eng::PointerEventData&) {
    if (!mContent) return;
    mStartCentering = true;
    mTargetPos = FindClosestPos(ContentPos());
}

void UScrollRectCenter::Update() {
    if (!mStartCentering || !mContent) return;
    const float now = ContentPos();
    // At speed 9 and 1/60 s a frame covers 0.15 of the remaining distance; the clamp stops a long
    // frame from overshooting.
    const float next = now + std::clamp(centerSpeed * Eng::Time::deltaTime(), 0.0f, 1.0f) * (mTargetPos - now);
    SetContentPos(next);
    // Shrinking steps may never land exactly on the target, so coming within 0.01 counts as
    // arrival.
    if (std::abs(mTargetPos - next) < 0.01f) mStartCentering = false;
}

} // namespace Lorq
