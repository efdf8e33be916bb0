/*
 * Holds the grid's settings and passes them to the base layout through shape(). The pitches, cell
 * size plus spacing, are the unit in which positions and indexes are worked out.
 */
#pragma once
#include "engine/math/Vector2.h"
#include "framework/ui/layout/UILayout.h"

namespace Lorq {

// A vertical recycling grid: columnLimit cells a row, rows from the top.
class UILayoutVerticalGrid : public UILayout {
public:
    const char* TypeName() const override { return "UILayoutVerticalGrid"; }

    Eng::Vector2 spacing{0, 0};
    float cellWidth = 100;
    float cellHeight = 100;
    int columnLimit = 2;  // at least 1
    float fullCellWidth() const { return cellWidth + spacing.x; }
    float fullCellHeight() const { return cellHeight + spacing.y; }

    // Templates: "spacing" [x, y], "cellWidth", "cellHeight", "columnLimit", "padding".
    void FromJson(const nlohmann::ordered_json& pData) {
        ReadGridSettings(pData, spacing, cellWidth, cellHeight);
        columnLimit = pData.value("columnLimit", columnLimit);
    }
    // A setting added to this class must be copied here as well, or a clone falls back to the
    // default.
    std::shared_ptr<Eng::Component> Clone() const override {
        auto copy = std::make_shared<UILayoutVerticalGrid>();
        CopySettingsTo(*copy);
        copy->spacing = spacing;
        copy->cellWidth = cellWidth;
        copy->cellHeight = cellHeight;
        copy->columnLimit = columnLimit;
        return copy;
    }

protected:
    Shape shape() const override {
        // Raises a columnLimit of 0 or less to 1, so the shape never reports a row without cells.
        return {ScrollAxis::Vertical, {fullCellWidth(), fullCellHeight()}, spacing, std::max(1, columnLimit), true, {0, 1}};
    }
};

} // namespace Lorq
