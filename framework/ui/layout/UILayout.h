#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Vector3.h"
#include "framework/base/ExList.h"
#include "framework/events/TvGameAction.h"

namespace Eng {
class ScrollRect;
}

namespace Lorq {

// Inner margin of a list's content.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// A recycling list: shows a data set of any length inside a scroll view with only as many item
// objects as fit in the view plus one row or column. Sits on the scroll view's content. While the
// user scrolls, every item that leaves the view moves by the span of the whole pool to the other
// end and is filled with the data of its new index. Nothing is built before the start step;
// scrolling creates and destroys nothing.
class UILayout : public Eng::Component {
public:
    using ItemUpdate = std::function<void(Eng::GameObject*, int)>;

    const char* TypeName() const override { return "UILayout"; }

    RectOffset mPadding;

    void Init(Eng::GameObject* pItem, int pDataCount, ItemUpdate pItemUpdate);
    void SetItemRenderer(Eng::GameObject* pItem);
    void SetDataCount(int pValue);
    void MarkRenderDirty();
    void MarkDataDirty();
    // Contents again in place, keeping the scroll position.
    void Refresh();
    // Positions and contents back to the start.
    void Rebuild();
    // Scrolls so that pIndex is at the start of the view; the items are placed around it.
    void MoveToIndex(int pIndex);
    // No data, no template: every item is destroyed.
    void Clear();
    void CommitRender();
    void CommitData();

    int dataCount() const { return mDataCount; }
    const ExList<Eng::RectTransform*>& children() const { return mChildren; }
    Eng::ScrollRect* scroll() const { return mScroll; }
    Eng::RectTransform* content() const { return mContent; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The centre of the viewport in the content's local space.
    virtual Eng::Vector3 CalculateCenter();
    virtual int CalculateItemShowCount() = 0;
    virtual int CalculateIndex(Eng::Vector2 pPos) = 0;
    virtual float CalculateExtents() = 0;
    virtual void CalculateContentBounds() = 0;
    virtual void UpdateContent() = 0;
    virtual void ResetContent() = 0;
    virtual void RefreshContent() = 0;
    virtual void MovePositionToIndex(int pIndex) = 0;
    virtual void UpdateItem(Eng::RectTransform* pItem, int pIndex);

protected:
    // Where item pIndex sits (anchored position); items take the content's anchors and pivot.
    virtual Eng::Vector2 CellPosition(int pIndex) const = 0;
    // Items i go to the cells pFirst + i, and are filled when pFill.
    void PlaceItemsFrom(int pFirst, bool pFill);
    // The first index to show for a view starting at pIndex, so that the pool covers the view;
    // pPerRow indexes share a row (grids).
    int FirstShownIndex(int pIndex, int pPerRow) const;
    void SetContentAnchors(Eng::Vector2 pAnchor);
    void StopScroll();
    void OnScrollMove();
    void RefreshRender();
    void RefreshData();

    ItemUpdate mOnUpdate;
    Eng::ScrollRect* mScroll = nullptr;
    Eng::RectTransform* mScrollTrans = nullptr;
    Eng::RectTransform* mContent = nullptr;
    int mDataCount = 0;
    Eng::Handle<Eng::GameObject> mItemRenderer;
    bool mIsStart = false;
    bool mRenderGoDirty = false;
    bool mDataDirty = false;
    ExList<Eng::RectTransform*> mChildren;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Lorq
