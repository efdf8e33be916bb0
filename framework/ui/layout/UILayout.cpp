/*
 * Shows a long list with a small pool of item copies that are moved along as the content scrolls.
 * shape() supplies the axis, cell size and items per line; the rest is worked out here. Changes
 * set a dirty flag that is committed at once after Start, or by Start itself: CommitRender builds
 * the pool, CommitData sizes the content and places it. An item's data index is not stored but
 * read back from its position, so CellPosition and CalculateIndex must stay inverse to each other.
 */
#include "framework/ui/layout/UILayout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/ui/ScrollRect.h"
#include "framework/util/TransUtil.h"

namespace Lorq {

void UILayout::Awake() {
    // The nearest scroll view above is used; this object's own transform is the content it
    // scrolls.
    for (Eng::Transform* t = transform()->parent(); t && !mScroll; t = t->parent())
        mScroll = t->gameObject()->GetComponent<Eng::ScrollRect>();
    mContent = dynamic_cast<Eng::RectTransform*>(transform());
    if (!mScroll) return;
    mScrollTrans = dynamic_cast<Eng::RectTransform*>(mScroll->transform());
    // The listener is not removed on destroy, so it holds a weak reference that expires once
    // OnDestroy resets mAlive, and does nothing after that.
    std::weak_ptr<bool> alive = mAlive;
    mScroll->onValueChanged.AddListener([this, alive](Eng::Vector2) {
        if (!alive.expired()) OnScrollMove();
    });
}

void UILayout::Start() {
    const Shape s = shape();
    if (mScroll) {
        mScroll->vertical = s.axis == ScrollAxis::Vertical;
        mScroll->horizontal = s.axis == ScrollAxis::Horizontal;
    }
    // The anchors come first because PlaceItemsFrom copies the content's pivot; mIsStart must be
    // set before the two refreshes, which do nothing without it. The pool is built before the data
    // step that places it.
    SetContentAnchors(s.anchor);
    mIsStart = true;
    RefreshRender();
    RefreshData();
}

void UILayout::OnDestroy() {
    mAlive.reset();
    mOnUpdate = nullptr;
}

void UILayout::Init(Eng::GameObject* pItem, int pDataCount, ItemUpdate pItemUpdate) {
    // Stored first, because after Start the next call can build the pool at once and already run
    // this callback.
    mOnUpdate = std::move(pItemUpdate);
    SetItemRenderer(pItem);
    mDataCount = std::max(0, pDataCount);
    MarkDataDirty();
}

void UILayout::SetItemRenderer(Eng::GameObject* pItem) {
    // Setting the same item again keeps the existing pool.
    if (mItemRenderer.Get() == pItem) return;
    mItemRenderer = pItem ? pItem->shared() : nullptr;
    MarkRenderDirty();
}

void UILayout::SetDataCount(int pValue) {
    mDataCount = std::max(0, pValue);
    MarkDataDirty();
}

void UILayout::MarkRenderDirty() {
    mRenderGoDirty = true;
    RefreshRender();
}

void UILayout::MarkDataDirty() {
    mDataDirty = true;
    RefreshData();
}

// Keeps the scroll position and updates the items where they are, whereas Rebuild goes back to the
// start and stops the movement.
void UILayout::Refresh() {
    CalculateContentBounds();
    RefreshContent();
}

void UILayout::Rebuild() {
    CalculateContentBounds();
    ResetContent();
}

void UILayout::MoveToIndex(int pIndex) {
    // This places the pool without filling it; RefreshContent then runs the update for the new
    // indices.
    MovePositionToIndex(pIndex);
    RefreshContent();
}

void UILayout::Clear() {
    mDataCount = 0;
    // With no item, the commit destroys the pool and builds no new one.
    mItemRenderer = nullptr;
    MarkRenderDirty();
}

void UILayout::RefreshRender() {
    if (mRenderGoDirty && mIsStart) CommitRender();
}

void UILayout::RefreshData() {
    if (mDataDirty && mIsStart) CommitData();
}

void UILayout::CommitRender() {
    mRenderGoDirty = false;
    for (Eng::RectTransform* item : mChildren) Eng::Destroy(item->gameObject());
    mChildren.Clear();
    Eng::GameObject* item = mItemRenderer.Get();
    if (!item || !mContent) return;
    const int count = CalculateItemShowCount();
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<Eng::GameObject> go = TransUtil::AddChild(mContent, item);
        auto* rect = go ? dynamic_cast<Eng::RectTransform*>(go->transform()) : nullptr;
        if (!rect) continue;
        mChildren.Add(rect);
        // The index here is the place in the pool, without the data count check of UpdateItem, so
        // the callback must cope with an index beyond the data.
        if (mOnUpdate) mOnUpdate(go.get(), i);
    }
}

void UILayout::CommitData() {
    mDataDirty = false;
    CalculateContentBounds();
    ResetContent();
}

void UILayout::OnScrollMove() { UpdateContent(); }

void UILayout::UpdateItem(Eng::RectTransform* pItem, int pIndex) {
    // Pool items beyond the data get no callback and keep their last contents.
    if (mDataCount != 0 && pIndex >= 0 && pIndex < mDataCount && mOnUpdate) mOnUpdate(pItem->gameObject(), pIndex);
}

Eng::Vector3 UILayout::CalculateCenter() {
    if (!mScrollTrans || !mContent) return {};
    const Eng::Rect view = mScrollTrans->rect();
    const Eng::Vector2 pivot = mScrollTrans->pivot();
    // Corners relative to the view's pivot: a view of 100 by 200 with pivot (0.5, 1) gives (-50,
    // 0) and (50, -200). Going through world space brings them into the content's own coordinates,
    // the ones item positions are compared in.
    const Eng::Vector3 topLeft{-view.width * pivot.x, view.height * (1 - pivot.y), 0};
    const Eng::Vector3 bottomRight{view.width * (1 - pivot.x), -view.height * pivot.y, 0};
    const Eng::Vector3 a = mContent->InverseTransformPoint(mScrollTrans->TransformPoint(topLeft));
    const Eng::Vector3 b = mContent->InverseTransformPoint(mScrollTrans->TransformPoint(bottomRight));
    return (a + b) * 0.5f;
}

void UILayout::SetContentAnchors(Eng::Vector2 pAnchor) {
    if (!mContent) return;
    mContent->SetAnchorMin(pAnchor);
    mContent->SetAnchorMax(pAnchor);
    mContent->SetPivot(pAnchor);
}

void UILayout::StopScroll() {
    if (mScroll) mScroll->StopMovement();
}

int UILayout::FirstShownIndex(int pIndex, int pPerRow) const {
    // Rounds up to whole rows, then limits the first row so the pool does not run past the data.
    // With 20 items, 3 per row and a pool of 12, index 17 is in row 5, limited to 7 - 4 = 3, so
    // the result is 9. pPerRow must be at least 1.
    const int rows = (mDataCount + pPerRow - 1) / pPerRow;
    const int poolRows = mChildren.Count() / pPerRow;
    return std::clamp(pIndex / pPerRow, 0, std::max(0, rows - poolRows)) * pPerRow;
}

int UILayout::CalculateItemShowCount() {
    const Shape s = shape();
    const int across = std::max(1, s.perLine);
    const float cell = s.axis == ScrollAxis::Vertical ? s.cell.y : s.cell.x;
    if (cell <= 0 || !mScrollTrans) return across;
    const float view = s.axis == ScrollAxis::Vertical ? mScrollTrans->rect().height : mScrollTrans->rect().width;
    // One line more than fits, since a view scrolled part of a cell cuts through an extra line. A
    // view of 250 with cells of 100 and 2 across needs 2 * (3 + 1) = 8 items.
    return across * (static_cast<int>(std::ceil(view / cell)) + 1);
}

int UILayout::CalculateIndex(Eng::Vector2 pPos) {
    const Shape s = shape();
    const bool vertical = s.axis == ScrollAxis::Vertical;
    const float cellAlong = vertical ? s.cell.y : s.cell.x, cellAcross = vertical ? s.cell.x : s.cell.y;
    const float along = vertical ? pPos.y : pPos.x, across = vertical ? pPos.x : pPos.y;
    const int line = cellAlong > 0 ? std::abs(static_cast<int>(along / cellAlong)) : 0;
    const int place = s.perLine > 1 && cellAcross > 0 ? std::abs(static_cast<int>(across / cellAcross)) : 0;
    return place + std::max(1, s.perLine) * line;
}

float UILayout::CalculateExtents() {
    const Shape s = shape();
    const float cell = s.axis == ScrollAxis::Vertical ? s.cell.y : s.cell.x;
    // Half the pool's length along the scroll axis: 4 lines of 100 give 200.
    return cell * 0.5f * static_cast<float>(mChildren.Count() / std::max(1, s.perLine));
}

void UILayout::CalculateContentBounds() {
    if (!mContent) return;
    const Shape s = shape();
    const bool vertical = s.axis == ScrollAxis::Vertical;
    const int across = std::max(1, s.perLine);
    const int lines = (mDataCount + across - 1) / across;
    const float alongMargins = static_cast<float>(vertical ? mPadding.top + mPadding.bottom : mPadding.left + mPadding.right);
    const float acrossMargins = static_cast<float>(vertical ? mPadding.left + mPadding.right : mPadding.top + mPadding.bottom);
    // The cell size includes the spacing after it, so the last one is taken off. With 10 items, 3
    // per line, cells of 110, a spacing of 10 and margins of 10 in all, the length is 4 * 110 + 10
    // - 10 = 440. No data means no length, margins included.
    const float along = mDataCount == 0
        ? 0
        : static_cast<float>(lines) * (vertical ? s.cell.y : s.cell.x) + alongMargins - (vertical ? s.spacing.y : s.spacing.x);
    using Axis = Eng::RectTransform::Axis;
    mContent->SetSizeWithCurrentAnchors(vertical ? Axis::Vertical : Axis::Horizontal, std::max(0.0f, along));
    // Other layouts keep the cross size they already have.
    if (!s.grid) return;
    const float crossSize = static_cast<float>(across) * (vertical ? s.cell.x : s.cell.y) + acrossMargins -
        (vertical ? s.spacing.x : s.spacing.y);
    mContent->SetSizeWithCurrentAnchors(vertical ? Axis::Horizontal : Axis::Vertical, std::max(0.0f, crossSize));
}

Eng::Vector2 UILayout::CellPosition(int pIndex) const {
    const Shape s = shape();
    const int across = std::max(1, s.perLine);
    const float line = static_cast<float>(pIndex / across), place = static_cast<float>(pIndex % across);
    const float left = static_cast<float>(mPadding.left), top = static_cast<float>(mPadding.top);
    if (s.axis == ScrollAxis::Vertical) return {s.cell.x * place + left, -s.cell.y * line - top};
    return {s.cell.x * line + left, -s.cell.y * place - top};
}

void UILayout::ResetContent() {
    PlaceItemsFrom(0, true);
    if (mContent) mContent->SetAnchoredPosition({0, 0});
    // Without this, leftover scroll speed would carry the list away from the start again.
    StopScroll();
}

// Moves an item by the whole pool length, 2 * e, once its middle is more than e from the view's
// centre. With 4 lines of 100 and the centre at 350, the item at 0 is 300 behind and goes to 400,
// if the data reaches that far. Returns true only when it moved, so the caller updates just those
// items.
bool UILayout::Recycle(Eng::RectTransform* pItem, const Shape& pShape, float pCentre) {
    // Distances from the content's start along the scroll direction.
    const bool vertical = pShape.axis == ScrollAxis::Vertical;
    const float sign = vertical ? -1.0f : 1.0f;
    const float cell = vertical ? pShape.cell.y : pShape.cell.x;
    const float e = CalculateExtents();
    const int across = std::max(1, pShape.perLine);
    const float end = static_cast<float>((mDataCount + across - 1) / across) * cell;
    Eng::Vector2 pos = pItem->anchoredPosition();
    // A reference into pos, so the write below changes the scroll axis and leaves the other
    // coordinate alone.
    float& coordinate = vertical ? pos.y : pos.x;
    const float distance = sign * coordinate;
    const float d = distance - sign * pCentre + cell * 0.5f;
    float moved = distance;
    if (d > e && distance - 2 * e >= 0) {
        moved = distance - 2 * e; // left the view behind: to the front of the pool
    } else if (d < -e && distance + 2 * e < end) {
        moved = distance + 2 * e; // left the view ahead: to the back of the pool, if there is data there
        Eng::Vector2 next = pos;
        (vertical ? next.y : next.x) = sign * moved;
        if (CalculateIndex(next) >= mDataCount) return false;
    } else {
        return false;
    }
    coordinate = sign * moved;
    pItem->SetAnchoredPosition(pos);
    return true;
}

void UILayout::UpdateContent() {
    const Shape s = shape();
    const Eng::Vector3 centre = CalculateCenter();
    const float c = s.axis == ScrollAxis::Vertical ? centre.y : centre.x;
    for (Eng::RectTransform* item : mChildren)
        if (Recycle(item, s, c)) UpdateItem(item, CalculateIndex(item->anchoredPosition()));
}

void UILayout::RefreshContent() {
    const Shape s = shape();
    const bool vertical = s.axis == ScrollAxis::Vertical;
    const Eng::Vector3 centre = CalculateCenter();
    const float c = vertical ? centre.y : centre.x;
    const float span = 2 * CalculateExtents();
    // Unlike UpdateContent, this updates items that did not move too, because the data behind an
    // unchanged index may be new.
    for (Eng::RectTransform* item : mChildren) {
        if (s.grid) Recycle(item, s, c);
        Eng::Vector2 pos = item->anchoredPosition();
        int index = CalculateIndex(pos);
        // Happens when the data has shrunk: with a pool of 4 single lines and 6 items left, the
        // one at index 7 moves back to 3. UpdateItem skips it if it is still past the end.
        if (index >= mDataCount && item->gameObject()->activeSelf()) {
            // Back by the pool's span, towards the start.
            (vertical ? pos.y : pos.x) += vertical ? span : -span;
            item->SetAnchoredPosition(pos);
            index = CalculateIndex(pos);
        }
        UpdateItem(item, index);
    }
}

void UILayout::MovePositionToIndex(int pIndex) {
    if (!mContent) return;
    const Shape s = shape();
    const int across = std::max(1, s.perLine);
    const Eng::Vector2 now = mContent->anchoredPosition();
    // Scrolls by whole lines, so the target's line comes to the start of the view: index 17 with 3
    // across and cells of 100 gives 500. The content moves up for a vertical list and left for a
    // horizontal one, hence the opposite signs.
    if (s.axis == ScrollAxis::Vertical) mContent->SetAnchoredPosition({now.x, s.cell.y * static_cast<float>(pIndex / across)});
    else mContent->SetAnchoredPosition({-s.cell.x * static_cast<float>(pIndex / across), now.y});
    PlaceItemsFrom(FirstShownIndex(pIndex, across), false);
}

namespace {
void ReadPadding(Eng::Component& pObject, const Eng::ComponentFields::Json& pTemplate) {
    auto it = pTemplate.find("padding");
    if (it == pTemplate.end()) return;
    // The key may be absent, which keeps the current padding. Otherwise all four entries are
    // checked before mPadding is written, so a bad template throws without leaving it half
    // changed.
    if (!it->is_array() || it->size() != 4) throw Eng::FieldError("padding", "expected [left, right, top, bottom]");
    for (const auto& n : *it)
        if (!n.is_number_integer()) throw Eng::FieldError("padding", "expected [left, right, top, bottom]");
    static_cast<UILayout&>(pObject).mPadding = {(*it)[0].get<int>(), (*it)[1].get<int>(), (*it)[2].get<int>(), (*it)[3].get<int>()};
}
} // namespace

const Eng::ComponentFields& UILayout::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UILayout>(
        "UILayout", nullptr, {Eng::FieldInfo::Custom("padding", &UILayout::mPadding)}, &ReadPadding);
    return sFields;
}

void UILayout::PlaceItemsFrom(int pFirst, bool pFill) {
    // Items share the content's pivot as anchor and pivot, so the offsets from CellPosition count
    // from the same point for each. Without pFill the items are only moved, and the caller has to
    // update them.
    const Eng::Vector2 anchor = mContent ? mContent->pivot() : Eng::Vector2{0.5f, 1};
    for (int i = 0; i < mChildren.Count(); ++i) {
        Eng::RectTransform* item = mChildren[i];
        item->SetAnchorMin(anchor);
        item->SetAnchorMax(anchor);
        item->SetPivot(anchor);
        item->SetAnchoredPosition(CellPosition(pFirst + i));
        if (pFill) UpdateItem(item, pFirst + i);
    }
}

} // namespace Lorq
