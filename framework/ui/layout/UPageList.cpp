/*
 * Works out the current page from how far the content has moved, and reports it through
 * pageChanged. Scrolling leads to CheckPage, which updates mCurPage, and the end of a drag snaps
 * the content to that page with PageTo.
 */
#include "framework/ui/layout/UPageList.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Lorq {

void UPageList::Start() {
    mCurPage = 0;
    mScrollRect = gameObject()->GetComponent<Eng::ScrollRect>();
    if (!mScrollRect) return;
    // The scroll view's listener can outlast this component, so it checks the handle before
    // touching this.
    Eng::Handle<Eng::Component> self(std::static_pointer_cast<Eng::Component>(shared_from_this()));
    mScrollRect->onValueChanged.AddListener([this, self](Eng::Vector2 pPos) {
        if (self.Get()) OnValueChange(pPos);
    });
}

int UPageList::ContentX() const {
    Eng::RectTransform* c = mScrollRect ? mScrollRect->content() : nullptr;
    return c ? static_cast<int>(std::abs(c->anchoredPosition().x)) : 0;
}

void UPageList::OnValueChange(Eng::Vector2 pPos) {
    Eng::Log::Info("ZK___ (" + std::to_string(pPos.x) + ", " + std::to_string(pPos.y) + ")");
    CheckPage();
}

void UPageList::OnBeginDrag(Eng::PointerEventData&) { mStartX = ContentX(); }

void UPageList::OnEndDrag(Eng::PointerEventData&) {
    Eng::Log::Info("ZK__End Drag");
    PageTo(mCurPage);
}

void UPageList::CheckPage() {
    const int a = ContentX();
    // Only offsets smaller than the one at drag start are examined; mStartX is 0 before the first
    // drag, so nothing is.
    if (a >= mStartX || childWidth <= 0) return;
    const int q = (a - afterWidth) / childWidth;
    const int r = (a - afterWidth) % childWidth;
    if (r < 0) {
        if (childCount >= 1 && mCurPage != 1) {
            mCurPage = 1;
            pageChanged.Invoke(1);
        }
        return;
    }
    const int p = q + 1;
    // A neighbouring page counts only within 99 units of its resting offset, a farther one at
    // once. At childWidth 500, afterWidth 0 and page 4, offset 1200 is ignored and 1050 gives page
    // 3.
    if (std::abs(mCurPage - p) < 2 && r > 99) return;
    if (childCount < p || p == mCurPage) return;
    mCurPage = p;
    pageChanged.Invoke(p);
}

void UPageList::PageTo(int pIndex) {
    if (pIndex > childCount) return;
    mCurPage = pIndex;
    if (Eng::RectTransform* c = mScrollRect ? mScrollRect->content() : nullptr)
        c->SetAnchoredPosition({static_cast<float>(childWidth * (1 - pIndex)), c->anchoredPosition().y});
    pageChanged.Invoke(mCurPage);
}

// Reports a new page without moving the content, while PageTo moves it and reports even an
// unchanged page.
void UPageList::ChangePage(int pIndex) {
    if (pIndex > childCount || pIndex == mCurPage) return;
    mCurPage = pIndex;
    pageChanged.Invoke(pIndex);
}

void UPageList::CallValueChange() { pageChanged.Invoke(mCurPage); }

} // namespace Lorq
