#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"
#include "framework/base/ExList.h"

namespace Eng {
class ScrollRect;
class RectTransform;
} // namespace Eng

namespace Lorq {

// After a drag, glides the scroll content so that the nearest child sits in the middle of the
// view, and names that child at once.
class UScrollRectCenter : public Eng::Component, public Eng::IDragHandler, public Eng::IEndDragHandler {
public:
    enum class CenterType { Horizontal = 1, Vertical = 2 };

    const char* TypeName() const override { return "UScrollRectCenter"; }

    float centerSpeed = 9;
    Eng::Vector2 cellSize{0, 0};
    float gap = 0;
    CenterType moveType = CenterType::Horizontal;
    Eng::UIEvent<Eng::GameObject*> onCenter;

    // Positions come from cellSize, gap and the child count, so call this again when one of them
    // or the view size changes.
    void GenChildPos();
    // More than a lookup: it raises onCenter for the child it picks. With no positions it returns
    // pCurrentPos, so the content stays put.
    float FindClosestPos(float pCurrentPos);
    const ExList<float>& childrenPos() const { return mChildrenPos; }
    bool centering() const { return mStartCentering; }

    void Awake() override;
    void Update() override;
    void OnDrag(Eng::PointerEventData& pData) override;
    void OnEndDrag(Eng::PointerEventData& pData) override;

private:
    float Axis(Eng::Vector2 pValue) const { return moveType == CenterType::Horizontal ? pValue.x : pValue.y; }
    float ContentPos() const;
    void SetContentPos(float pValue);

    Eng::ScrollRect* mScrollView = nullptr;
    Eng::RectTransform* mContent = nullptr;
    ExList<float> mChildrenPos;
    float mTargetPos = 0;
    bool mStartCentering = false;
};

} // namespace Lorq
