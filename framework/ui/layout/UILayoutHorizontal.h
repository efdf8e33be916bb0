#pragma once
#include "framework/ui/layout/UILayout.h"

namespace Lorq {

// A horizontal recycling list: one row of cells from the left.
class UILayoutHorizontal : public UILayout {
public:
    const char* TypeName() const override { return "UILayoutHorizontal"; }

    float spacing = 0;
    float cellWidth = 100;
    float fullCellWidth() const { return cellWidth + spacing; }

    // Templates: "spacing", "cellWidth", "padding".
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

protected:
    // The cell is 0 high because a single row has no step down.
    Shape shape() const override { return {ScrollAxis::Horizontal, {fullCellWidth(), 0}, {spacing, 0}, 1, false, {0, 0.5f}}; }
};

} // namespace Lorq
