#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace Eng {
class ScrollRect;
}

namespace Lorq {

// Tells which page (from 1) of a horizontal strip the content is on, and jumps to pages: page p
// puts the content's anchored x at childWidth × (1 − p).
class UPageList : public Eng::Component, public Eng::IBeginDragHandler, public Eng::IEndDragHandler {
public:
    const char* TypeName() const override { return "UPageList"; }

    Eng::UIEvent<int> pageChanged;
    int childCount = 0;
    int childWidth = 0;
    int prefixWidth = 0;
    int afterWidth = 0;

    int curPage() const { return mCurPage; }

    void PageTo(int pIndex);
    void ChangePage(int pIndex);
    void CallValueChange();
    void CheckPage();

    void Start() override;
    void OnBeginDrag(Eng::PointerEventData& pData) override;
    void OnEndDrag(Eng::PointerEventData& pData) override;

private:
    void OnValueChange(Eng::Vector2 pPos);
    int ContentX() const;

    Eng::ScrollRect* mScrollRect = nullptr;
    int mStartX = 0;
    int mCurPage = 0;
};

} // namespace Lorq
