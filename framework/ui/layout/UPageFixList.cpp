/*
 * Snaps a horizontal scroll view to whole pages. Start() turns each page into a normalized scroll
 * position, and until it has done so drags and PageTo() pick no page. The end of a drag chooses a
 * page, reports it and leaves a target, which Update() then approaches frame by frame.
 */
#include "framework/ui/layout/UPageFixList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/ui/ScrollRect.h"

namespace Lorq {

void UPageFixList::Start() {
    mRect = gameObject()->GetComponent<Eng::ScrollRect>();
    posList.Clear();
    auto* self = dynamic_cast<Eng::RectTransform*>(transform());
    if (!content || !self) return;
    content->SetSizeDelta({static_cast<float>(child * pageWidth), self->rect().height});
    // With a content width of 400 and pages of 100, 300 can be scrolled, so four pages sit at 0,
    // 1/3, 2/3 and 1.
    const float scrollable = content->rect().width - static_cast<float>(pageWidth);
    // One page (or pages no wider than the view) has nothing to scroll: every page sits at 0.
    for (int i = 0; i < child; ++i) posList.Add(scrollable > 0 ? static_cast<float>(i * pageWidth) / scrollable : 0.0f);
}

void UPageFixList::Update() {
    if (isDrag || stopMove || !mRect) return;
    startTime += Eng::Time::deltaTime();
    const float k = startTime * smooting;
    const float now = mRect->horizontalNormalizedPosition();
    // The step is a share of the distance still left, and the share grows with time: with smooting
    // 4, 0.1 s gives 40%. At 1 the target is reached and the glide ends.
    mRect->SetHorizontalNormalizedPosition(now + std::clamp(k, 0.0f, 1.0f) * (targethorizontal - now));
    if (k >= 1) stopMove = true;
}

void UPageFixList::OnBeginDrag(Eng::PointerEventData&) {
    isDrag = true;
    if (mRect) startDragHorizontal = mRect->horizontalNormalizedPosition();
}

void UPageFixList::OnEndDrag(Eng::PointerEventData&) {
    if (!mRect || posList.Empty()) {
        isDrag = false;
        return;
    }
    const float p = mRect->horizontalNormalizedPosition();
    const float s = startDragHorizontal;
    // The drag is carried on in its own direction: from 0.2 to 0.3 with sensitivity 2 aims at 0.5.
    // The clamp keeps a hard swipe within the strip.
    const float t = std::clamp(p + (p - s) * sensitivity, 0.0f, 1.0f);
    int index = 0;
    float best = std::abs(posList[0] - t) + (p - s > 0 ? 0.3f : -0.3f);
    for (int i = 1; i < posList.Count(); ++i) {
        const float d = std::abs(posList[i] - t);
        if (d < best) {
            best = d;
            index = i;
        }
    }
    ChangePage(index);
    targethorizontal = posList[index];
    isDrag = false;
    startTime = 0;
    stopMove = false;
}

void UPageFixList::PageTo(int pIndex) {
    if (pIndex < 0 || pIndex >= posList.Count() || !mRect) return;
    mRect->SetHorizontalNormalizedPosition(posList[pIndex]);
    ChangePage(pIndex);
}

// Changes the page number and tells the handler; the content stays where it is.
void UPageFixList::SetPageIndex(int pIndex) { ChangePage(pIndex); }

void UPageFixList::ChangePage(int pIndex) {
    if (pIndex == currentPageIndex) return;
    // Stored before the call, so a handler that reads the current page finds the new one.
    currentPageIndex = pIndex;
    if (OnPageChanged) OnPageChanged(pIndex);
}

} // namespace Lorq
