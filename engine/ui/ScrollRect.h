#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace Eng {

// A scroll view: dragging moves the content rectangle inside the viewport (this object's
// rectangle unless set), with inertia after release and an elastic or clamped edge. Give the
// viewport a RectMask2D to clip the content. Works in the viewport's local units, so it reads the
// same at any canvas scale; inertia and the elastic return run on unscaled time, in LateUpdate.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    const char* TypeName() const override { return "ScrollRect"; }

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept per second
    // Viewport units one wheel step moves the content. The wheel never pushes past an edge (an
    // elastic view stays inside as a clamped one does); a view that scrolls only sideways takes
    // the vertical wheel sideways.
    float scrollSensitivity = 40;
    UIEvent<Vector2> onValueChanged; // the normalized position, after every move

    RectTransform* content() const { return mContent.Get(); }
    void SetContent(RectTransform* pContent);
    RectTransform* viewport() const;
    void SetViewport(RectTransform* pViewport);
    // Templates name the content and viewport by their paths below this object; found at Start.
    std::string contentPath, viewportPath;

    Vector2 velocity() const { return mVelocity; }
    void SetVelocity(Vector2 pVelocity) { mVelocity = pVelocity; }
    void StopMovement() { mVelocity = {0, 0}; }
    bool dragging() const { return mDragging; }

    // 0..1 per axis: 0 shows the content's left / bottom edge, 1 its right / top edge.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 pValue);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float pValue);
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float pValue);

    // The content's bounds and the view's, in the viewport's local space.
    Rect contentBounds();
    Rect viewBounds();

    void OnInitializePotentialDrag(PointerEventData& pData) override;
    void OnBeginDrag(PointerEventData& pData) override;
    void OnDrag(PointerEventData& pData) override;
    void OnEndDrag(PointerEventData& pData) override;
    void OnScroll(PointerEventData& pData) override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }

private:
    Vector2 LocalPoint(Vector2 pScreen) const;
    // How far the content must move to be back inside the view after moving by pDelta.
    Vector2 CalculateOffset(Vector2 pDelta);
    void SetContentAnchoredPosition(Vector2 pPosition);
    void SetNormalized(float pValue, int pAxis);

    Handle<RectTransform> mContent;
    Handle<RectTransform> mViewport;
    Vector2 mVelocity;
    bool mDragging = false;
    Vector2 mPointerStart;
    Vector2 mContentStart;
    Vector2 mPrevPosition;
    bool mHasPrev = false;
};

} // namespace Eng
