/*
 * Turns pointer presses, drags and calls from code into a value, and shows that value by moving
 * the anchors of two rectangles. UpdateDrag makes a screen point a fraction of the track, and
 * SetNormalizedValue makes the fraction a value. From there it goes through Set, which clamps,
 * stores, updates the rectangles and notifies, in that order. OnPointerDown leaves mOffset for the
 * drags that follow it, so the press has to come first. Start resolves the paths into rectangles.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace Eng {

namespace {
Handle<RectTransform> HandleTo(RectTransform* p) {
    return p ? Handle<RectTransform>(std::static_pointer_cast<RectTransform>(p->shared_from_this())) : Handle<RectTransform>();
}

// pPoint (screen) in pRect's local space.
Vector2 LocalPoint(const RectTransform& pRect, Vector2 pPoint) {
    const Vector3 p = pRect.InverseTransformPoint({pPoint.x, pPoint.y, pRect.position().z});
    return {p.x, p.y};
}
} // namespace

// The limits are sorted first because std::clamp needs lo <= hi, so a range of 10 to 0 works too.
// Rounding sends halves away from zero: 2.5 becomes 3.
float Slider::Clamp(float pValue) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float v = std::clamp(pValue, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

// Rounds again on reading, since wholeNumbers can be switched on after mValue was stored.
float Slider::value() const { return wholeNumbers ? std::round(mValue) : mValue; }

void Slider::Set(float pValue, bool pNotify) {
    const float v = Clamp(pValue);
    const bool changed = v != mValue;
    mValue = v;
    // Runs even for an equal value, because the range or direction may have changed since the last
    // call. Listeners come last and so find the new value in place.
    UpdateVisuals();
    if (changed && pNotify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float pValue) { Set(pValue, true); }
void Slider::SetValueWithoutNotify(float pValue) { Set(pValue, false); }

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A falling range works: 7.5 in 10 to 0 gives -2.5 / -10
    // = 0.25.
    if (minValue == maxValue) return 0;
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float pValue) { SetValue(minValue + (maxValue - minValue) * std::clamp(pValue, 0.0f, 1.0f)); }

void Slider::SetFillRect(RectTransform* pFill) {
    mFill = HandleTo(pFill);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* pHandle) {
    mHandle = HandleTo(pHandle);
    UpdateVisuals();
}

void Slider::Start() {
    auto find = [this](const std::string& pPath, Handle<RectTransform>& pOut, const char* pWhat) {
        // A rectangle already set from code wins over the path, and an empty path is no error.
        if (pPath.empty() || pOut) return;
        auto* found = dynamic_cast<RectTransform*>(transform()->Find(pPath));
        if (found) pOut = HandleTo(found);
        else Log::Error("Slider on \"" + gameObject()->name + "\": no " + pWhat + " rectangle at \"" + pPath + "\"");
    };
    find(fillRectPath, mFill, "fill");
    find(handleRectPath, mHandle, "handle");
    Set(mValue, false);
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = mFill.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // With n = 0.25 the fill covers 0 to 0.25, or 0.75 to 1 when reversed. Across the slider
        // it spans the whole track.
        if (reversed()) lo[a] = 1 - n;
        else hi[a] = n;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = mHandle.Get()) {
        // Only the sliding axis is changed; the handle keeps its anchors across it.
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[a] = hi[a] = reversed() ? 1 - n : n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

RectTransform* Slider::Track() const {
    auto parentRect = [](RectTransform* p) -> RectTransform* {
        Transform* parent = p ? p->parent() : nullptr;
        return parent ? dynamic_cast<RectTransform*>(parent) : nullptr;
    };
    if (RectTransform* t = parentRect(mHandle.Get())) return t;
    if (RectTransform* t = parentRect(mFill.Get())) return t;
    return dynamic_cast<RectTransform*>(transform());
}

void Slider::UpdateDrag(Vector2 pScreen) {
    RectTransform* track = Track();
    if (!track) return;
    const Rect r = track->rect();
    const int a = axis();
    const float size = a == 0 ? r.width : r.height;
    if (size <= 0) return;
    const float start = a == 0 ? r.x : r.y;
    // For a track that starts at -100 with size 200, a pointer at 60 with offset 10 gives (60 - 10
    // + 100) / 200 = 0.75, or 0.25 when reversed. Points beyond the ends are clamped by
    // SetNormalizedValue.
    float n = (LocalPoint(*track, pScreen)[a] - mOffset - start) / size;
    if (reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& pData) {
    if (pData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    // Cleared on each accepted press, or a press on the track would still use the offset of an
    // earlier handle press.
    mOffset = 0;
    RectTransform* handle = mHandle.Get();
    RectTransform* track = Track();
    if (handle && track && pData.pointerPressRaycast && pData.pointerPressRaycast->transform()->IsChildOf(handle)) {
        // Pressed on the handle: keep where on it the press was.
        const Rect hr = handle->rect();
        const Vector3 centre = handle->TransformPoint({hr.x + hr.width / 2, hr.y + hr.height / 2, 0});
        // Both points are taken in the track's space, where UpdateDrag subtracts the offset. The
        // value stays as it is until a drag comes.
        mOffset = LocalPoint(*track, pData.position)[axis()] - LocalPoint(*track, {centre.x, centre.y})[axis()];
        return;
    }
    UpdateDrag(pData.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& pData) { pData.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& pData) {
    if (pData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    UpdateDrag(pData.position);
}

namespace {
constexpr EnumName kDirections[] = {{"LeftToRight", static_cast<int>(Slider::Direction::LeftToRight)},
                                    {"RightToLeft", static_cast<int>(Slider::Direction::RightToLeft)},
                                    {"BottomToTop", static_cast<int>(Slider::Direction::BottomToTop)},
                                    {"TopToBottom", static_cast<int>(Slider::Direction::TopToBottom)}};
} // namespace

const ComponentFields& Slider::Fields() {
    // The value is clamped into the range just read.
    static constexpr auto kFinish = [](Component& pObject, const ComponentFields::Json&) {
        auto& slider = static_cast<Slider&>(pObject);
        // Goes through Clamp without notifying, so reading stored fields does not reach the
        // listeners as a change.
        slider.SetValueWithoutNotify(slider.mValue);
    };
    static const ComponentFields sFields = ComponentFields::Of<Slider>("Slider", &Selectable::Fields(),
                                                                       {
                                                                           {"fillRect", &Slider::fillRectPath},
                                                                           {"handleRect", &Slider::handleRectPath},
                                                                           {"direction", &Slider::direction, kDirections},
                                                                           {"minValue", &Slider::minValue},
                                                                           {"maxValue", &Slider::maxValue},
                                                                           {"wholeNumbers", &Slider::wholeNumbers},
                                                                           {"value", &Slider::mValue},
                                                                       },
                                                                       kFinish);
    return sFields;
}

} // namespace Eng
