#pragma once
#include <algorithm>

#include "engine/math/Vector2.h"
#include "framework/ui/layout/UILayout.h"

namespace Lorq {

// What the two grids share: cells of cellWidth x cellHeight with spacing after each on both axes,
// the content anchored and pivoted at the top left. They differ in the scroll axis and in which
// limit (columns or rows) sets the cells across it.
class UILayoutGrid : public UILayout {
public:
    Eng::Vector2 spacing{0, 0};
    float cellWidth = 100;
    float cellHeight = 100;
    float fullCellWidth() const { return cellWidth + spacing.x; }
    float fullCellHeight() const { return cellHeight + spacing.y; }

    // Templates: "spacing" [x, y], "cellWidth", "cellHeight", "padding".
    static const Eng::ComponentFields& Fields();

protected:
    // pLimit cells across pAxis (at least 1).
    Shape GridShape(ScrollAxis pAxis, int pLimit) const {
        return {pAxis, {fullCellWidth(), fullCellHeight()}, spacing, std::max(1, pLimit), true, {0, 1}};
    }
};

} // namespace Lorq
