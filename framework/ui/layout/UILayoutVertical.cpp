/*
 * Stacks items in one column and recycles them as the content scrolls. y falls below 0 going down,
 * so a larger y is nearer the start and the limits are 0 at the top and a negative bottom.
 * CellPosition gives an entry's place, CalculateIndex reads the entry back from y, and scrolling
 * or refreshing fills an item only after its position is final.
 */
#include "framework/ui/layout/UILayoutVertical.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ScrollRect.h"

namespace Lorq {

void UILayoutVertical::Start() {
    if (mScroll) {
        mScroll->vertical = true;
        mScroll->horizontal = false;
    }
    SetContentAnchors({0.5f, 1});
    UILayout::Start();
}

int UILayoutVertical::CalculateItemShowCount() {
    const float f = fullCellHeight();
    if (f <= 0 || !mScrollTrans) return 1;
    // The extra item covers a view that starts partway down a cell.
    return static_cast<int>(std::ceil(mScrollTrans->rect().height / f)) + 1;
}

int UILayoutVertical::CalculateIndex(Eng::Vector2 pPos) {
    const float f = fullCellHeight();
    // With cells of 100 and a top margin of 10, y = -310 cuts to -3, and abs makes it 3.
    return f > 0 ? std::abs(static_cast<int>(pPos.y / f)) : 0;
}

float UILayoutVertical::CalculateExtents() { return fullCellHeight() * 0.5f * static_cast<float>(mChildren.Count()); }

void UILayoutVertical::CalculateContentBounds() {
    if (!mContent) return;
    const float height = mDataCount == 0 ? 0
                                         : fullCellHeight() * static_cast<float>(mDataCount) +
                                               static_cast<float>(mPadding.top + mPadding.bottom) - spacing;
    mContent->SetSizeWithCurrentAnchors(Eng::RectTransform::Axis::Vertical, std::max(0.0f, height));
}

Eng::Vector2 UILayoutVertical::CellPosition(int pIndex) const {
    return {static_cast<float>(mPadding.left), -fullCellHeight() * static_cast<float>(pIndex) - static_cast<float>(mPadding.top)};
}

void UILayoutVertical::ResetContent() {
    PlaceItemsFrom(0, true);
    if (mContent) mContent->SetAnchoredPosition({0, 0});
    StopScroll();
}

void UILayoutVertical::UpdateContent() {
    const float e = CalculateExtents();
    const float f = fullCellHeight();
    const float c = CalculateCenter().y;
    const float bottom = -f * static_cast<float>(mDataCount);
    for (Eng::RectTransform* item : mChildren) {
        Eng::Vector2 pos = item->anchoredPosition();
        // The cell's middle is half a cell below pos.y. Five cells of 100 give e = 250: with the
        // centre at -320, an item at 0 has d = 270 and goes to -500, provided there are at least
        // six entries.
        const float d = pos.y - c - f * 0.5f;
        // Landing exactly on 0 is allowed, as entry 0 sits there without a margin; landing on
        // bottom is not, as that is one past the last entry.
        if (d < -e && pos.y + 2 * e <= 0) {
            pos.y += 2 * e;
        } else if (d > e && pos.y - 2 * e > bottom) {
            pos.y -= 2 * e;
        } else {
            continue;
        }
        item->SetAnchoredPosition(pos);
        UpdateItem(item, CalculateIndex(pos));
    }
}

void UILayoutVertical::RefreshContent() {
    const float span = fullCellHeight() * static_cast<float>(mChildren.Count());
    for (Eng::RectTransform* item : mChildren) {
        Eng::Vector2 pos = item->anchoredPosition();
        int index = CalculateIndex(pos);
        if (index >= mDataCount && item->gameObject()->activeSelf()) {
            // With a pool of 5, index 11 of 10 entries moves up to 6.
            pos.y += span;
            item->SetAnchoredPosition(pos);
            index = CalculateIndex(pos);
        }
        UpdateItem(item, index);
    }
}

void UILayoutVertical::MovePositionToIndex(int pIndex) {
    if (!mContent) return;
    // Positive y lifts the content: entry 4 with cells of 100 needs y = 400.
    mContent->SetAnchoredPosition({mContent->anchoredPosition().x, fullCellHeight() * static_cast<float>(pIndex)});
    PlaceItemsFrom(FirstShownIndex(pIndex, 1), false);
}

} // namespace Lorq
