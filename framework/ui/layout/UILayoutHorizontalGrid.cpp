/*
 * Lays items out in columns of limit() cells and recycles them as the content scrolls sideways. An
 * index is the row plus limit() times the column; CellPosition turns it into a position and
 * CalculateIndex turns that back, so the two must change together. Scrolling and refreshing both
 * pass through Recycle, and the index is then read from where the item stands. limit() is used as
 * a divisor and must not be 0.
 */
#include "framework/ui/layout/UILayoutHorizontalGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ScrollRect.h"

namespace Lorq {

void UILayoutHorizontalGrid::Start() {
    if (mScroll) {
        mScroll->horizontal = true;
        mScroll->vertical = false;
    }
    SetContentAnchors({0, 1});
    UILayout::Start();
}

int UILayoutHorizontalGrid::CalculateItemShowCount() {
    const float g = fullCellWidth();
    if (g <= 0 || !mScrollTrans) return limit();
    return limit() * (static_cast<int>(std::ceil(mScrollTrans->rect().width / g)) + 1);
}

int UILayoutHorizontalGrid::CalculateIndex(Eng::Vector2 pPos) {
    const float g = fullCellWidth(), h = fullCellHeight();
    if (g <= 0 || h <= 0) return 0;
    // With cells of 100 and a limit() of 2, x = 300 and y = -100 give 1 + 2 * 3 = 7.
    return std::abs(static_cast<int>(pPos.y / h)) + limit() * static_cast<int>(pPos.x / g);
}

float UILayoutHorizontalGrid::CalculateExtents() {
    return fullCellWidth() * 0.5f * static_cast<float>(mChildren.Count() / limit());
}

void UILayoutHorizontalGrid::CalculateContentBounds() {
    if (!mContent) return;
    // Rounds up: 7 entries at 2 a column take 4 columns.
    const int columns = (mDataCount + limit() - 1) / limit();
    const float width = mDataCount == 0 ? 0
                                        : static_cast<float>(columns) * fullCellWidth() +
                                              static_cast<float>(mPadding.left + mPadding.right) - spacing.x;
    const float height = fullCellHeight() * static_cast<float>(limit()) + static_cast<float>(mPadding.top + mPadding.bottom) - spacing.y;
    // The size delta equals the size here because SetContentAnchors puts both anchors on one
    // point.
    mContent->SetSizeDelta({std::max(0.0f, width), std::max(0.0f, height)});
}

Eng::Vector2 UILayoutHorizontalGrid::CellPosition(int pIndex) const {
    return {fullCellWidth() * static_cast<float>(pIndex / limit()) + static_cast<float>(mPadding.left),
            -fullCellHeight() * static_cast<float>(pIndex % limit()) - static_cast<float>(mPadding.top)};
}

void UILayoutHorizontalGrid::ResetContent() {
    PlaceItemsFrom(0, true);
    if (mContent) mContent->SetAnchoredPosition({0, 0});
    StopScroll();
}

bool UILayoutHorizontalGrid::Recycle(Eng::RectTransform* pItem) {
    const float g = fullCellWidth();
    const float e = CalculateExtents();
    const float c = CalculateCenter().x;
    // This edge alone is not enough when the last column is part-filled: 7 entries at 2 a column
    // with cells of 100 end at 400, so x = 300 passes, yet row 1 there is index 7, which has no
    // data. The index test below holds such an item back.
    const float right = static_cast<float>((mDataCount + limit() - 1) / limit()) * g;
    Eng::Vector2 pos = pItem->anchoredPosition();
    const float d = pos.x - c + g * 0.5f;
    if (d > e && pos.x - 2 * e >= 0) {
        pos.x -= 2 * e;
    } else if (d < -e && pos.x + 2 * e < right && CalculateIndex({pos.x + 2 * e, pos.y}) < mDataCount) {
        pos.x += 2 * e;
    } else {
        return false;
    }
    pItem->SetAnchoredPosition(pos);
    return true;
}

void UILayoutHorizontalGrid::UpdateContent() {
    for (Eng::RectTransform* item : mChildren)
        if (Recycle(item)) UpdateItem(item, CalculateIndex(item->anchoredPosition()));
}

void UILayoutHorizontalGrid::RefreshContent() {
    const float span = 2 * CalculateExtents();
    for (Eng::RectTransform* item : mChildren) {
        Recycle(item);
        Eng::Vector2 pos = item->anchoredPosition();
        int index = CalculateIndex(pos);
        if (index >= mDataCount && item->gameObject()->activeSelf()) {
            // Back by the whole pool: with 8 items at 2 a column, index 13 of 12 entries becomes
            // 5.
            pos.x -= span;
            item->SetAnchoredPosition(pos);
            index = CalculateIndex(pos);
        }
        UpdateItem(item, index);
    }
}

void UILayoutHorizontalGrid::MovePositionToIndex(int pIndex) {
    if (!mContent) return;
    // Moves by whole columns: index 7 at 2 a column with cells of 100 gives x = -300.
    mContent->SetAnchoredPosition({-fullCellWidth() * static_cast<float>(pIndex / limit()), mContent->anchoredPosition().y});
    PlaceItemsFrom(FirstShownIndex(pIndex, limit()), false);
}

} // namespace Lorq
