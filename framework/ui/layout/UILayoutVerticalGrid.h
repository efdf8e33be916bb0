#pragma once
#include "framework/ui/layout/UILayoutGrid.h"

namespace Lorq {

// A vertical recycling grid: columnLimit cells a row, rows from the top.
class UILayoutVerticalGrid : public UILayoutGrid {
public:
    const char* TypeName() const override { return "UILayoutVerticalGrid"; }

    int columnLimit = 2; // at least 1

    // Templates: the grid's fields and "columnLimit".
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

protected:
    Shape shape() const override { return GridShape(ScrollAxis::Vertical, columnLimit); }
};

} // namespace Lorq
