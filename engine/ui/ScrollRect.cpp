/*
 * Moves a content rectangle inside a viewport in answer to drags, the wheel, leftover speed and
 * normalized positions. Start turns the two paths into handles; without a content nothing moves. A
 * drag is measured from its press, and LateUpdate gathers its speed while it lasts, then glides or
 * springs back after the release. CalculateOffset tells how far a move would uncover the view, and
 * SetContentAnchoredPosition applies the final position and raises onValueChanged. Bounds are
 * compared in the viewport's local space.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/loop/Time.h"

namespace Eng {

namespace {

// How far an elastic edge gives for a drag pOver beyond it.
float RubberDelta(float pOver, float pViewSize) {
    if (pViewSize <= 0) return 0;
    // Grows ever more slowly and stays below the view size. For 30 beyond the edge of a 200 view:
    // 30 * 0.55 / 200 = 0.0825, and (1 - 1 / 1.0825) * 200 is about 15.
    return (1 - 1 / (std::abs(pOver) * 0.55f / pViewSize + 1)) * pViewSize * (pOver < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards pTarget, as scroll views settle.
float SmoothDamp(float pCurrent, float pTarget, float& pVelocity, float pSmoothTime, float pDelta) {
    // Keeps the division below finite when the smoothing time is zero.
    pSmoothTime = std::max(0.0001f, pSmoothTime);
    const float omega = 2 / pSmoothTime;
    const float x = omega * pDelta;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = pCurrent - pTarget;
    const float temp = (pVelocity + omega * change) * pDelta;
    pVelocity = (pVelocity - omega * temp) * e;
    float result = pTarget + (change + temp) * e;
    // True when the step reached or passed the target from either side. It then lands exactly
    // there with zero speed instead of swinging back. pDelta must be above zero, which LateUpdate
    // ensures.
    if ((pTarget - pCurrent > 0) == (result > pTarget)) {
        result = pTarget;
        pVelocity = (result - pTarget) / pDelta;
    }
    return result;
}

template <class T>
Handle<T> HandleTo(T* p) {
    // shared_from_this needs an object already owned by a shared_ptr. Null gives an empty handle.
    return p ? Handle<T>(std::static_pointer_cast<T>(p->shared_from_this())) : Handle<T>();
}

} // namespace

void ScrollRect::SetContent(RectTransform* pContent) { mContent = HandleTo(pContent); }
void ScrollRect::SetViewport(RectTransform* pViewport) { mViewport = HandleTo(pViewport); }

// Falls back to this object's own rectangle, so a viewport is optional; null when that is missing
// too.
RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = mViewport.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

Rect ScrollRect::viewBounds() {
    RectTransform* v = viewport();
    return v ? v->rect() : Rect{};
}

Rect ScrollRect::contentBounds() {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    // Going through world corners lets the content's scale and rotation count in the bounds.
    const auto corners = c->GetWorldCorners();
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vector3& corner : corners) {
        const Vector3 p = v->InverseTransformPoint(corner);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Content smaller than the view is pinned by its pivot.
    const Rect view = viewBounds();
    const Vector2 pivot = c->pivot();
    // The bounds are widened to the view's size, shared out by the pivot. Content 100 wide in a
    // 300 view with pivot.x 0 gains all 200 on the right, so its left edge is held at the view's
    // left; with 0.5 it gains 100 on each side and is centred.
    if (x1 - x0 < view.width) {
        const float grow = view.width - (x1 - x0);
        x0 -= grow * pivot.x;
        x1 += grow * (1 - pivot.x);
    }
    if (y1 - y0 < view.height) {
        const float grow = view.height - (y1 - y0);
        y0 -= grow * pivot.y;
        y1 += grow * (1 - pivot.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// Returns the correction to add after moving the content by pDelta, zero where the view stays
// covered or the axis is off. With a view of 0 to 200 and content of 0 to 500, a move of 30 gives
// -30 and a move of -320 gives 20. One edge per axis is enough to correct, since contentBounds
// makes the content at least as large as the view.
Vector2 ScrollRect::CalculateOffset(Vector2 pDelta) {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Rect view = viewBounds();
    Rect c = contentBounds();
    c.x += pDelta.x;
    c.y += pDelta.y;
    if (horizontal) {
        if (c.xMin() > view.xMin()) offset.x = view.xMin() - c.xMin();
        else if (c.xMax() < view.xMax()) offset.x = view.xMax() - c.xMax();
    }
    if (vertical) {
        if (c.yMax() < view.yMax()) offset.y = view.yMax() - c.yMax();
        else if (c.yMin() > view.yMin()) offset.y = view.yMin() - c.yMin();
    }
    return offset;
}

Vector2 ScrollRect::LocalPoint(Vector2 pScreen) const {
    RectTransform* v = viewport();
    if (!v) return pScreen;
    // Screen pixels serve as world x and y here, with the depth taken from the viewport.
    const Vector3 p = v->InverseTransformPoint({pScreen.x, pScreen.y, v->position().z});
    return {p.x, p.y};
}

void ScrollRect::SetContentAnchoredPosition(Vector2 pPosition) {
    RectTransform* c = content();
    if (!c) return;
    const Vector2 now = c->anchoredPosition();
    // An axis that is switched off keeps its present value, whatever the caller worked out for it.
    if (!horizontal) pPosition.x = now.x;
    if (!vertical) pPosition.y = now.y;
    // No move, no event: listeners hear of real changes only.
    if (pPosition == now) return;
    c->SetAnchoredPosition(pPosition);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::Start() {
    auto find = [this](const std::string& pPath, Handle<RectTransform>& pOut, const char* pWhat) {
        // A rectangle already given through SetContent or SetViewport wins over the path.
        if (pPath.empty() || pOut) return;
        auto* found = dynamic_cast<RectTransform*>(transform()->Find(pPath));
        if (found) pOut = HandleTo(found);
        else Log::Error("ScrollRect on \"" + gameObject()->name + "\": no " + pWhat + " rectangle at \"" + pPath + "\"");
    };
    find(contentPath, mContent, "content");
    find(viewportPath, mViewport, "viewport");
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& pData) {
    // A press stops a gliding content at once, even if no drag follows.
    if (pData.button == PointerEventData::InputButton::Left) mVelocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& pData) {
    if (pData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content()) return;
    // From the press, not from where the drag threshold was crossed: the content stays under the finger.
    mPointerStart = LocalPoint(pData.pressPosition);
    // OnDrag adds the whole pointer travel to this start, so rounding and edge corrections do not
    // pile up from event to event.
    mContentStart = content()->anchoredPosition();
    mDragging = true;
}

void ScrollRect::OnDrag(PointerEventData& pData) {
    if (!mDragging || pData.button != PointerEventData::InputButton::Left || !content()) return;
    const Vector2 delta = LocalPoint(pData.position) - mPointerStart;
    Vector2 position = mContentStart + delta;
    // The offset puts the content back on the edge, which is all that Clamped needs. Elastic then
    // gives part of it back: 30 too far right in a 200 view has offset -30, and subtracting
    // RubberDelta's -15 or so leaves it about 15 past the edge.
    const Vector2 offset = CalculateOffset(position - content()->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect view = viewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& pData) {
    // The speed is left alone, so LateUpdate can carry the content on from it.
    if (pData.button == PointerEventData::InputButton::Left) mDragging = false;
}

void ScrollRect::OnScroll(PointerEventData& pData) {
    RectTransform* c = content();
    if (!c || !isActiveAndEnabled() || mDragging) return;
    Vector2 wheel = pData.scrollDelta;
    // A sideways-only view takes the vertical wheel: towards the user scrolls right.
    if (horizontal && !vertical && wheel.x == 0) wheel = {-wheel.y, 0};
    // Wheel away from the user shows what is above (the content moves down), to the right shows
    // what is on the right (the content moves left).
    const Vector2 now = c->anchoredPosition();
    Vector2 position = now - wheel * scrollSensitivity;
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    // A wheel turn that moves nothing on an enabled axis leaves a running glide alone.
    if (position == now) return;
    mVelocity = {0, 0};
    // The full correction applies to Elastic as well: the wheel stops at the edge and does not
    // stretch past it.
    if (movementType != MovementType::Unrestricted) position += CalculateOffset(position - now);
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    // The speed measurement and SmoothDamp both divide by dt.
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset({0, 0});
    if (!mDragging && (offset != Vector2{0, 0} || mVelocity != Vector2{0, 0})) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = mVelocity[axis];
                // The spring aims at the edge itself, the present position plus the offset, with
                // elasticity as its smoothing time.
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                // Speeds below one unit per second count as rest, here and in the glide, so the
                // motion ends instead of creeping on.
                if (std::abs(speed) < 1) speed = 0;
                mVelocity[axis] = speed;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, at any frame rate:
                // with 0.25, a speed of 800 falls to 200.
                mVelocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(mVelocity[axis]) < 1) mVelocity[axis] = 0;
                position[axis] += mVelocity[axis] * dt;
            } else {
                mVelocity[axis] = 0;
            }
        }
        // The glide may have run past an edge in this step, so Clamped is corrected before the
        // position is applied.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (mDragging && inertia && mHasPrev) {
        const Vector2 moved = (c->anchoredPosition() - mPrevPosition) / dt;
        // Blending evens out jerky frames: at dt 0.02 the speed moves a fifth of the way to the
        // newest reading. Holding the pointer still lets it fade, so a release after a pause does
        // not fling the content.
        mVelocity = Vector2::Lerp(mVelocity, moved, dt * 10);
    }
    // Recorded without a drag too, so the first frame of the next drag has a fresh position to
    // compare with.
    mPrevPosition = c->anchoredPosition();
    mHasPrev = true;
}

void ScrollRect::OnDisable() {
    mDragging = false;
    mVelocity = {0, 0};
    // Movement made while disabled must not be read as drag speed later.
    mHasPrev = false;
}

Vector2 ScrollRect::normalizedPosition() {
    const Rect view = viewBounds(), c = contentBounds();
    auto axis = [&](float cMin, float cSize, float vMin, float vSize) {
        const float hidden = cSize - vSize;
        // 0 is the left or bottom end, 1 the right or top. Content from -150 to 350 in a view of 0
        // to 200 hides 300, and 150 / 300 gives 0.5. With nothing hidden the result is 1 or 0,
        // which avoids dividing by zero.
        return hidden <= 0 ? (vMin > cMin ? 1.0f : 0.0f) : (vMin - cMin) / hidden;
    };
    return {axis(c.xMin(), c.width, view.xMin(), view.width), axis(c.yMin(), c.height, view.yMin(), view.height)};
}

void ScrollRect::SetNormalized(float pValue, int pAxis) {
    RectTransform* c = content();
    if (!c) return;
    const Rect view = viewBounds(), bounds = contentBounds();
    const float hidden = (pAxis == 0 ? bounds.width - view.width : bounds.height - view.height);
    // The inverse of normalizedPosition: 0.5 with 300 hidden and the view starting at 0 wants the
    // content's lower edge at -150. pAxis is 0 for x and 1 for y.
    const float wantedMin = (pAxis == 0 ? view.xMin() : view.yMin()) - pValue * hidden;
    const float shift = wantedMin - (pAxis == 0 ? bounds.xMin() : bounds.yMin());
    Vector2 position = c->anchoredPosition();
    position[pAxis] += shift;
    const bool keepH = horizontal, keepV = vertical;
    horizontal = vertical = true; // setting a position works on either axis
    SetContentAnchoredPosition(position);
    horizontal = keepH;
    vertical = keepV;
    // A leftover glide on this axis would carry the content away from the position just set.
    mVelocity[pAxis] = 0;
}

void ScrollRect::SetNormalizedPosition(Vector2 pValue) {
    // The axes are set one after the other, so a change on both raises onValueChanged twice, the
    // first time with the old y.
    SetNormalized(pValue.x, 0);
    SetNormalized(pValue.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float pValue) { SetNormalized(pValue, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float pValue) { SetNormalized(pValue, 1); }

namespace {
constexpr EnumName kMovementTypes[] = {{"Unrestricted", static_cast<int>(ScrollRect::MovementType::Unrestricted)},
                                       {"Elastic", static_cast<int>(ScrollRect::MovementType::Elastic)},
                                       {"Clamped", static_cast<int>(ScrollRect::MovementType::Clamped)}};
} // namespace

const ComponentFields& ScrollRect::Fields() {
    static const ComponentFields sFields = ComponentFields::Of<ScrollRect>("ScrollRect", nullptr,
                                                                           {
                                                                               {"content", &ScrollRect::contentPath},
                                                                               {"viewport", &ScrollRect::viewportPath},
                                                                               {"horizontal", &ScrollRect::horizontal},
                                                                               {"vertical", &ScrollRect::vertical},
                                                                               {"movementType", &ScrollRect::movementType, kMovementTypes},
                                                                               {"elasticity", &ScrollRect::elasticity},
                                                                               {"inertia", &ScrollRect::inertia},
                                                                               {"decelerationRate", &ScrollRect::decelerationRate},
                                                                               {"scrollSensitivity", &ScrollRect::scrollSensitivity},
                                                                           });
    return sFields;
}

} // namespace Eng
