/*
 * Holds the page settings and the glide state. The owner sets content, child and pageWidth before
 * Start, which reads them to build posList; scroll positions here are normalized, from 0 to 1.
 */
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventHandlers.h"
#include "framework/base/ExList.h"

namespace Eng {
class ScrollRect;
}

namespace Lorq {

// Snaps a horizontal scroll view to fixed-width pages, gliding to the chosen page after a drag.
class UPageFixList : public Eng::Component, public Eng::IBeginDragHandler, public Eng::IEndDragHandler {
public:
    const char* TypeName() const override { return "UPageFixList"; }

    std::function<void(int)> OnPageChanged;
    Eng::RectTransform* content = nullptr;
    // Glide rate: the glide ends about 1 / smooting seconds after release, 0.25 s at 4.
    float smooting = 4;
    // Share of the drag added at release: 0.5 turns a drag from 0.2 to 0.4 into an aim of 0.5.
    float sensitivity = 0;
    int child = 0;
    int pageWidth = 0;

    float targethorizontal = 0;
    bool isDrag = false;
    ExList<float> posList;
    int currentPageIndex = -1;
    bool stopMove = true;
    float startTime = 0;
    float startDragHorizontal = 0;

    void PageTo(int pIndex);
    void SetPageIndex(int pIndex);

    void Start() override;
    void Update() override;
    void OnBeginDrag(Eng::PointerEventData& pData) override;
    void OnEndDrag(Eng::PointerEventData& pData) override;

private:
    void ChangePage(int pIndex);

    Eng::ScrollRect* mRect = nullptr;
};

} // namespace Lorq
