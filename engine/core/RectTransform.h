#pragma once
#include <array>
#include <functional>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Eng {

// A UI rectangle: its size and place follow from anchors in the parent's rectangle.
// Anchors are normalised points of the parent's rectangle; the pivot is the normalised point of
// this rectangle that sits at the local position. The anchored position is the pivot's offset
// from the anchor reference point (anchors lerped by the pivot). Under a parent that is not a UI
// rectangle, the parent's rectangle is an empty one at its origin.
//
// The local position is stored; the anchored position is read from it. When a rectangle changes
// size, its UI children keep their anchored positions (their local positions follow), as a
// layout pass would do.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    const char* TypeName() const override { return "RectTransform"; }

    Vector2 anchorMin() const { return mAnchorMin; }
    void SetAnchorMin(Vector2 pValue);
    Vector2 anchorMax() const { return mAnchorMax; }
    void SetAnchorMax(Vector2 pValue);
    Vector2 pivot() const { return mPivot; }
    void SetPivot(Vector2 pValue);
    Vector2 sizeDelta() const { return mSizeDelta; }
    void SetSizeDelta(Vector2 pValue);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 pValue);

    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 pValue);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 pValue);

    // The rectangle in local space: its position is the lower-left corner relative to the pivot.
    Rect rect() const;
    // The rectangle of the parent (empty at the origin when the parent is no UI rectangle).
    Rect parentRect() const;
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis pAxis, float pSize);
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;

    std::shared_ptr<Component> Clone() const override;

private:
    // Where the anchored position is measured from, in the parent's local space.
    Vector2 AnchorReference() const;
    // Runs pChange while this rectangle and its UI descendants keep their anchored positions.
    void KeepLayout(const std::function<void()>& pChange);

    Vector2 mAnchorMin{0.5f, 0.5f};
    Vector2 mAnchorMax{0.5f, 0.5f};
    Vector2 mPivot{0.5f, 0.5f};
    Vector2 mSizeDelta{100, 100};
};

} // namespace Eng
