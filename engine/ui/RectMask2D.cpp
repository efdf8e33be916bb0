/*
 * Computes the clip rectangle as the upright box around the object's four world corners. A 100 x
 * 100 square turned by 45 degrees therefore clips to about 141 x 141, more than its own shape.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/RectTransform.h"

namespace Eng {

Rect RectMask2D::canvasRect() const {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return {};
    const auto corners = rt->GetWorldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

const ComponentFields& RectMask2D::Fields() {
    static const ComponentFields sFields = ComponentFields::Of<RectMask2D>("RectMask2D", nullptr, {});
    return sFields;
}

} // namespace Eng
