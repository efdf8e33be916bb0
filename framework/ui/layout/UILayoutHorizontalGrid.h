#pragma once
#include "framework/ui/layout/UILayoutGrid.h"

namespace Lorq {

// A horizontal recycling grid: rowLimit cells a column, columns from the left.
class UILayoutHorizontalGrid : public UILayoutGrid {
public:
    const char* TypeName() const override { return "UILayoutHorizontalGrid"; }

    int rowLimit = 2; // at least 1

    // Templates: the grid's fields and "rowLimit".
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

protected:
    Shape shape() const override { return GridShape(ScrollAxis::Horizontal, rowLimit); }
};

} // namespace Lorq
