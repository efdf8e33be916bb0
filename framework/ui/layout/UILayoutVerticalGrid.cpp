/*
 * Does the cell arithmetic of a grid that scrolls vertically and reuses the cells in mChildren by
 * moving them by whole pool heights. A cell's position carries its index: Recycle moves the cell,
 * then UpdateContent or RefreshContent reads the index back with CalculateIndex and refills the
 * cell. Rows run downward, so y is zero or negative.
 */
#include "framework/ui/layout/UILayoutVerticalGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ScrollRect.h"

namespace Lorq {

void UILayoutVerticalGrid::Start() {
    if (mScroll) {
        mScroll->vertical = true;
        mScroll->horizontal = false;
    }
    SetContentAnchors({0, 1});
    UILayout::Start();
}

int UILayoutVerticalGrid::CalculateItemShowCount() {
    const float h = fullCellHeight();
    if (h <= 0 || !mScrollTrans) return limit();
    // A view 450 high at a pitch of 100 takes 5 rows plus one spare for partly scrolled rows;
    // three columns make 18 cells.
    return limit() * (static_cast<int>(std::ceil(mScrollTrans->rect().height / h)) + 1);
}

int UILayoutVerticalGrid::CalculateIndex(Eng::Vector2 pPos) {
    const float g = fullCellWidth(), h = fullCellHeight();
    if (g <= 0 || h <= 0) return 0;
    // Reverses CellPosition: at 100 by 100 pitches, three columns and padding 10, (210, -110)
    // gives 2 + 3 × 1 = 5. Padding isn't subtracted; truncation absorbs it while it is smaller
    // than a pitch.
    return static_cast<int>(pPos.x / g) + limit() * std::abs(static_cast<int>(pPos.y / h));
}

float UILayoutVerticalGrid::CalculateExtents() {
    return fullCellHeight() * 0.5f * static_cast<float>(mChildren.Count() / limit());
}

void UILayoutVerticalGrid::CalculateContentBounds() {
    if (!mContent) return;
    // Rounds up so that a partial row counts: 7 items in three columns take 3 rows.
    const int rows = (mDataCount + limit() - 1) / limit();
    const float width = fullCellWidth() * static_cast<float>(limit()) + static_cast<float>(mPadding.left + mPadding.right) - spacing.x;
    const float height = mDataCount == 0 ? 0
                                         : static_cast<float>(rows) * fullCellHeight() +
                                               static_cast<float>(mPadding.top + mPadding.bottom) - spacing.y;
    mContent->SetSizeDelta({std::max(0.0f, width), std::max(0.0f, height)});
}

Eng::Vector2 UILayoutVerticalGrid::CellPosition(int pIndex) const {
    return {fullCellWidth() * static_cast<float>(pIndex % limit()) + static_cast<float>(mPadding.left),
            -fullCellHeight() * static_cast<float>(pIndex / limit()) - static_cast<float>(mPadding.top)};
}

void UILayoutVerticalGrid::ResetContent() {
    PlaceItemsFrom(0, true);
    if (mContent) mContent->SetAnchoredPosition({0, 0});
    StopScroll();
}

bool UILayoutVerticalGrid::Recycle(Eng::RectTransform* pItem) {
    const float h = fullCellHeight();
    const float e = h * static_cast<float>(mChildren.Count()) * 0.5f / static_cast<float>(limit());
    const float c = CalculateCenter().y;
    const float bottom = -static_cast<float>((mDataCount + limit() - 1) / limit()) * h;
    Eng::Vector2 pos = pItem->anchoredPosition();
    const float d = pos.y - c - h * 0.5f;
    // 2e is the height of the whole pool: 18 cells in three columns at pitch 100 jump by 600. A
    // jump up must not pass the first row, and a jump down must land on a row and an index that
    // have data.
    if (d < -e && pos.y + 2 * e <= 0) {
        pos.y += 2 * e;
    } else if (d > e && pos.y - 2 * e > bottom && CalculateIndex({pos.x, pos.y - 2 * e}) < mDataCount) {
        pos.y -= 2 * e;
    } else {
        return false;
    }
    pItem->SetAnchoredPosition(pos);
    return true;
}

void UILayoutVerticalGrid::UpdateContent() {
    for (Eng::RectTransform* item : mChildren)
        if (Recycle(item)) UpdateItem(item, CalculateIndex(item->anchoredPosition()));
}

void UILayoutVerticalGrid::RefreshContent() {
    const float span = fullCellHeight() * static_cast<float>(mChildren.Count()) / static_cast<float>(limit());
    for (Eng::RectTransform* item : mChildren) {
        Recycle(item);
        Eng::Vector2 pos = item->anchoredPosition();
        int index = CalculateIndex(pos);
        // After the data shrinks, a cell can lie past its end. With that pool and 20 items left,
        // index 24 at y -800 moves to -200 and shows index 6.
        if (index >= mDataCount && item->gameObject()->activeSelf()) {
            pos.y += span;
            item->SetAnchoredPosition(pos);
            index = CalculateIndex(pos);
        }
        UpdateItem(item, index);
    }
}

void UILayoutVerticalGrid::MovePositionToIndex(int pIndex) {
    if (!mContent) return;
    // The row of the index: index 4 of three columns starts the view at row 1.
    mContent->SetAnchoredPosition({mContent->anchoredPosition().x, fullCellHeight() * static_cast<float>(pIndex / limit())});
    PlaceItemsFrom(FirstShownIndex(pIndex, limit()), false);
}

} // namespace Lorq
