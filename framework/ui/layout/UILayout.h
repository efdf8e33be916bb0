#pragma once
#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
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
    bool operator==(const RectOffset&) const = default;
};

// A recycling list: shows a data set of any length inside a scroll view with only as many item
// objects as fit in the view plus one row or column. Sits on the scroll view's content. While the
// user scrolls, every item that leaves the view moves by the span of the whole pool to the other
// end and is filled with the data of its new index. Nothing is built before the start step;
// scrolling creates and destroys nothing.
//
// The four layouts differ only in their shape (the scroll axis, the cell, the cells across a
// line, the content's anchor), which each hands the base as data; the base does the rest.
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

    // The layouts' shared field: templates give "padding" [left, right, top, bottom].
    static const Eng::ComponentFields& Fields();

    // The centre of the viewport in the content's local space.
    virtual Eng::Vector3 CalculateCenter();
    // Lines that fit the view plus one, times the cells across a line.
    virtual int CalculateItemShowCount();
    // The cell across plus the cells across a line times the line along the scroll axis.
    virtual int CalculateIndex(Eng::Vector2 pPos);
    // Half the pool's span along the scroll axis.
    virtual float CalculateExtents();
    virtual void CalculateContentBounds();
    // Every item that left the view moves by the pool's span to the other end and is filled anew.
    virtual void UpdateContent();
    virtual void ResetContent();
    virtual void RefreshContent();
    virtual void MovePositionToIndex(int pIndex);
    virtual void UpdateItem(Eng::RectTransform* pItem, int pIndex);

protected:
    enum class ScrollAxis { Vertical, Horizontal };
    struct Shape {
        ScrollAxis axis = ScrollAxis::Vertical;
        Eng::Vector2 cell;    // the full cell (spacing included): width, height; 0 across a list
        Eng::Vector2 spacing; // the gap after each cell, left out after the last
        int perLine = 1;      // cells across the scroll axis: 1 for lists
        bool grid = false;    // the content is sized across the scroll axis too
        Eng::Vector2 anchor;  // the content's anchors and pivot, which the items take
    };
    virtual Shape shape() const = 0;

    // Where item pIndex sits (anchored position); items take the content's anchors and pivot.
    Eng::Vector2 CellPosition(int pIndex) const;
    // Items i go to the cells pFirst + i, and are filled when pFill.
    void PlaceItemsFrom(int pFirst, bool pFill);
    // The first index to show for a view starting at pIndex, so that the pool covers the view;
    // pPerRow indexes share a row (grids).
    int FirstShownIndex(int pIndex, int pPerRow) const;
    void SetContentAnchors(Eng::Vector2 pAnchor);
    // The scroll recycling of one item: true when it moved.
    bool Recycle(Eng::RectTransform* pItem, const Shape& pShape, float pCentre);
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
