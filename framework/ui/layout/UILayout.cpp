#include "framework/ui/layout/UILayout.h"

#include <algorithm>

#include "engine/ui/ScrollRect.h"
#include "framework/util/TransUtil.h"

namespace Lorq {

void UILayout::Awake() {
    for (Eng::Transform* t = transform()->parent(); t && !mScroll; t = t->parent())
        mScroll = t->gameObject()->GetComponent<Eng::ScrollRect>();
    mContent = dynamic_cast<Eng::RectTransform*>(transform());
    if (!mScroll) return;
    mScrollTrans = dynamic_cast<Eng::RectTransform*>(mScroll->transform());
    std::weak_ptr<bool> alive = mAlive;
    mScroll->onValueChanged.AddListener([this, alive](Eng::Vector2) {
        if (!alive.expired()) OnScrollMove();
    });
}

void UILayout::Start() {
    mIsStart = true;
    RefreshRender();
    RefreshData();
}

void UILayout::OnDestroy() {
    mAlive.reset();
    mOnUpdate = nullptr;
}

void UILayout::Init(Eng::GameObject* pItem, int pDataCount, ItemUpdate pItemUpdate) {
    mOnUpdate = std::move(pItemUpdate);
    SetItemRenderer(pItem);
    mDataCount = std::max(0, pDataCount);
    MarkDataDirty();
}

void UILayout::SetItemRenderer(Eng::GameObject* pItem) {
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

void UILayout::Refresh() {
    CalculateContentBounds();
    RefreshContent();
}

void UILayout::Rebuild() {
    CalculateContentBounds();
    ResetContent();
}

void UILayout::MoveToIndex(int pIndex) {
    MovePositionToIndex(pIndex);
    RefreshContent();
}

void UILayout::Clear() {
    mDataCount = 0;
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
    if (mDataCount != 0 && pIndex >= 0 && pIndex < mDataCount && mOnUpdate) mOnUpdate(pItem->gameObject(), pIndex);
}

Eng::Vector3 UILayout::CalculateCenter() {
    if (!mScrollTrans || !mContent) return {};
    const Eng::Rect view = mScrollTrans->rect();
    const Eng::Vector2 pivot = mScrollTrans->pivot();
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
    const int rows = (mDataCount + pPerRow - 1) / pPerRow;
    const int poolRows = mChildren.Count() / pPerRow;
    return std::clamp(pIndex / pPerRow, 0, std::max(0, rows - poolRows)) * pPerRow;
}

void UILayout::PlaceItemsFrom(int pFirst, bool pFill) {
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
