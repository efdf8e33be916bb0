#pragma once
#include <string>

#include "engine/core/ComponentFields.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Eng {

// A value between minValue and maxValue picked along a track. The fill rectangle stretches from
// the track's start to the value, the handle sits at the value (both by their anchors, so they
// follow the track's size). A press on the track moves the value under the pointer and a drag
// follows it; a press on the handle keeps the handle's offset to the pointer, so it does not jump.
// The track is the handle's parent rectangle (else the fill's parent, else the slider's own).
// Values are clamped and, with wholeNumbers, rounded; onValueChanged comes only on a change.
class Slider : public Selectable, public IPointerDownHandler, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    const char* TypeName() const override { return "Slider"; }

    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    std::string fillRectPath, handleRectPath; // below this object; found at Start

    UIEvent<float> onValueChanged;

    float value() const;
    void SetValue(float pValue);
    void SetValueWithoutNotify(float pValue);
    float normalizedValue() const;
    void SetNormalizedValue(float pValue);

    RectTransform* fillRect() const { return mFill.Get(); }
    void SetFillRect(RectTransform* pFill);
    RectTransform* handleRect() const { return mHandle.Get(); }
    void SetHandleRect(RectTransform* pHandle);

    void OnPointerDown(PointerEventData& pData) override;
    void OnInitializePotentialDrag(PointerEventData& pData) override;
    void OnDrag(PointerEventData& pData) override;
    void Start() override;
    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }

private:
    void Set(float pValue, bool pNotify);
    float Clamp(float pValue) const;
    void UpdateVisuals();
    RectTransform* Track() const;
    // The normalized value under a screen point, less the handle offset of this press.
    void UpdateDrag(Vector2 pScreen);
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float mValue = 0;
    float mOffset = 0; // track-local distance from the handle's centre to the press
    Handle<RectTransform> mFill, mHandle;
};

} // namespace Eng
