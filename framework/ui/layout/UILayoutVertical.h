#pragma once
#include "framework/ui/layout/UILayout.h"

namespace Lorq {

// A vertical recycling list: one column of cells from the top.
class UILayoutVertical : public UILayout {
public:
    const char* TypeName() const override { return "UILayoutVertical"; }

    float spacing = 0;
    float cellHeight = 100;
    // Distance from one cell's top to the next: 100 with spacing 10 gives 110.
    float fullCellHeight() const { return cellHeight + spacing; }

    // Templates: "spacing", "cellHeight", "padding".
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

protected:
    Shape shape() const override { return {ScrollAxis::Vertical, {0, fullCellHeight()}, {0, spacing}, 1, false, {0.5f, 1}}; }
};

} // namespace Lorq
