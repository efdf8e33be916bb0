/*
 * Works out a UI rectangle from its parent's rectangle, its anchors, pivot and size delta on every
 * call, walking up the parents; no result is cached. Of the position only the local form is
 * stored, so the anchored position is a difference taken on demand. That is why each setter that
 * changes the shape goes through KeepLayout, which reads the anchored positions before the change
 * and writes them back after it.
 */
#include "engine/core/RectTransform.h"

#include <utility>
#include <vector>

namespace Eng {

Rect RectTransform::parentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return Rect::zero();
}

Rect RectTransform::rect() const {
    const Rect pr = parentRect();
    // The size is the anchors' share of the parent plus the delta: parent width 200, anchors 0.25
    // and 0.75 and delta 20 give 120.
    const Vector2 size = Vector2::Scale(pr.size(), mAnchorMax - mAnchorMin) + mSizeDelta;
    return {-mPivot.x * size.x, -mPivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect pr = parentRect();
    const Vector2 anchor = mAnchorMin + Vector2::Scale(mAnchorMax - mAnchorMin, mPivot);
    return Rect::NormalizedToPoint(pr, anchor);
}

Vector2 RectTransform::anchoredPosition() const { return Vector2(mLocalPosition) - AnchorReference(); }

void RectTransform::SetAnchoredPosition(Vector2 pValue) {
    const Vector2 p = AnchorReference() + pValue;
    mLocalPosition.x = p.x;
    mLocalPosition.y = p.y;
}

void RectTransform::KeepLayout(const std::function<void()>& pChange) {
    // Scratch lists that keep their capacity: tweens resize rectangles every frame. The change
    // itself never lays out again, so one pair of lists serves (main thread only).
    static std::vector<std::pair<RectTransform*, Vector2>> kept;
    static std::vector<RectTransform*> stack;
    kept.clear();
    stack.clear();
    stack.push_back(this);
    while (!stack.empty()) {
        RectTransform* t = stack.back();
        stack.pop_back();
        kept.emplace_back(t, t->anchoredPosition());
        // A plain transform in between cuts the chain: below it the parent rectangle is empty anyway.
        for (int i = 0; i < t->childCount(); ++i)
            if (auto* c = dynamic_cast<RectTransform*>(t->GetChild(i))) stack.push_back(c);
    }
    pChange();
    // Any order will do: the reference point depends on anchors, pivots and sizes, never on a
    // local position.
    for (auto& [t, pos] : kept) t->SetAnchoredPosition(pos);
}

void RectTransform::SetAnchorMin(Vector2 pValue) {
    if (pValue != mAnchorMin) KeepLayout([&] { mAnchorMin = pValue; });
}
void RectTransform::SetAnchorMax(Vector2 pValue) {
    if (pValue != mAnchorMax) KeepLayout([&] { mAnchorMax = pValue; });
}
void RectTransform::SetPivot(Vector2 pValue) {
    if (pValue != mPivot) KeepLayout([&] { mPivot = pValue; });
}
void RectTransform::SetSizeDelta(Vector2 pValue) {
    if (pValue != mSizeDelta) KeepLayout([&] { mSizeDelta = pValue; });
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(mSizeDelta, mPivot); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Vector2::Scale(mSizeDelta, Vector2::one() - mPivot); }

// Moves the lower-left corner and leaves the upper-right one. With size delta 100, pivot 0.5 and
// anchored position 0, setting -30 shifts by 20: the delta becomes 80, the position 10, and
// offsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 pValue) {
    const Vector2 shift = pValue - offsetMin();
    const Vector2 pos = anchoredPosition() + Vector2::Scale(shift, Vector2::one() - mPivot);
    SetSizeDelta(mSizeDelta - shift);
    SetAnchoredPosition(pos);
}

void RectTransform::SetOffsetMax(Vector2 pValue) {
    const Vector2 shift = pValue - offsetMax();
    // The pivot's share is the mirror of the one in SetOffsetMin: at pivot 0 the lower-left corner
    // is the pivot, so the position stays.
    const Vector2 pos = anchoredPosition() + Vector2::Scale(shift, mPivot);
    SetSizeDelta(mSizeDelta + shift);
    SetAnchoredPosition(pos);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis pAxis, float pSize) {
    const int i = static_cast<int>(pAxis);
    Vector2 size = mSizeDelta;
    // Solves the size formula of rect() for the delta: a wanted 150 in a parent 200 wide with
    // anchors 0.5 apart gives 50.
    size[i] = pSize - parentRect().size()[i] * (mAnchorMax[i] - mAnchorMin[i]);
    SetSizeDelta(size);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    return {TransformPoint({r.xMin(), r.yMin(), 0}), TransformPoint({r.xMin(), r.yMax(), 0}), TransformPoint({r.xMax(), r.yMax(), 0}),
            TransformPoint({r.xMax(), r.yMin(), 0})};
}

std::shared_ptr<Component> RectTransform::Clone() const {
    auto t = std::make_shared<RectTransform>();
    t->mLocalPosition = mLocalPosition;
    t->mLocalRotation = mLocalRotation;
    t->mLocalScale = mLocalScale;
    t->mAnchorMin = mAnchorMin;
    t->mAnchorMax = mAnchorMax;
    t->mPivot = mPivot;
    t->mSizeDelta = mSizeDelta;
    return t;
}

} // namespace Eng
