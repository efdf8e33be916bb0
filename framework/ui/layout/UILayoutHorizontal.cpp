/*
 * Lays items out in one row and recycles them as the content scrolls sideways. Start fixes the
 * scroll axis and builds the pool through the base. From then on an item's x is the record of
 * which entry it shows: CellPosition gives the x, CalculateIndex reads the entry back, and
 * scrolling or refreshing steps x by the pool's width before the item is filled.
 */
#include "framework/ui/layout/UILayoutHorizontal.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ScrollRect.h"

namespace Lorq {

void UILayoutHorizontal::Start() {
    if (mScroll) {
        mScroll->horizontal = true;
        mScroll->vertical = false;
    }
    // UILayout::Start applies the axis and anchor from shape() again, so the two have to agree.
    SetContentAnchors({0, 0.5f});
    UILayout::Start();
}

int UILayoutHorizontal::CalculateItemShowCount() {
    const float g = fullCellWidth();
    if (g <= 0 || !mScrollTrans) return 1;
    return static_cast<int>(std::ceil(mScrollTrans->rect().width / g)) + 1;
}

int UILayoutHorizontal::CalculateIndex(Eng::Vector2 pPos) {
    const float g = fullCellWidth();
    // With cells of 110 and a left margin of 20, index 3 sits at x = 350, which cuts to 3 again.
    return g > 0 ? std::abs(static_cast<int>(pPos.x / g)) : 0;
}

float UILayoutHorizontal::CalculateExtents() { return fullCellWidth() * 0.5f * static_cast<float>(mChildren.Count()); }

void UILayoutHorizontal::CalculateContentBounds() {
    if (!mContent) return;
    // Four cells of 110 with a spacing of 10 and no margins give 440 - 10 = 430, as no gap follows
    // the last cell.
    const float width = mDataCount == 0 ? 0
                                        : fullCellWidth() * static_cast<float>(mDataCount) +
                                              static_cast<float>(mPadding.left + mPadding.right) - spacing;
    mContent->SetSizeWithCurrentAnchors(Eng::RectTransform::Axis::Horizontal, std::max(0.0f, width));
}

Eng::Vector2 UILayoutHorizontal::CellPosition(int pIndex) const {
    return {fullCellWidth() * static_cast<float>(pIndex) + static_cast<float>(mPadding.left), -static_cast<float>(mPadding.top)};
}

void UILayoutHorizontal::ResetContent() {
    PlaceItemsFrom(0, true);
    if (mContent) mContent->SetAnchoredPosition({0, 0});
    StopScroll();
}

void UILayoutHorizontal::UpdateContent() {
    const float e = CalculateExtents();
    const float g = fullCellWidth();
    const float c = CalculateCenter().x;
    const float right = g * static_cast<float>(mDataCount);
    for (Eng::RectTransform* item : mChildren) {
        Eng::Vector2 pos = item->anchoredPosition();
        // Five cells of 100 give e = 250: with the centre at 320, an item at 0 has d = -270 and
        // goes to 500, provided there are at least six entries.
        const float d = pos.x - c + g * 0.5f;
        if (d > e && pos.x - 2 * e >= 0) {
            pos.x -= 2 * e;
        } else if (d < -e && pos.x + 2 * e < right) {
            pos.x += 2 * e;
        } else {
            continue;
        }
        item->SetAnchoredPosition(pos);
        UpdateItem(item, CalculateIndex(pos));
    }
}

void UILayoutHorizontal::RefreshContent() {
    const float span = 2 * CalculateExtents();
    for (Eng::RectTransform* item : mChildren) {
        Eng::Vector2 pos = item->anchoredPosition();
        int index = CalculateIndex(pos);
        if (index >= mDataCount && item->gameObject()->activeSelf()) {
            pos.x -= span;
            item->SetAnchoredPosition(pos);
            index = CalculateIndex(pos);
        }
        UpdateItem(item, index);
    }
}

void UILayoutHorizontal::MovePositionToIndex(int pIndex) {
    if (!mContent) return;
    mContent->SetAnchoredPosition({-fullCellWidth() * static_cast<float>(pIndex), mContent->anchoredPosition().y});
    // With 20 entries and a pool of 5, index 18 places the items from 15 on.
    PlaceItemsFrom(FirstShownIndex(pIndex, 1), false);
}

} // namespace Lorq
