/*
 * Holds the settings of a grid filled column by column and hands them to the base as a Shape;
 * fields a template leaves out keep their values.
 */
#pragma once
#include "engine/math/Vector2.h"
#include "framework/ui/layout/UILayout.h"

namespace Lorq {

// A horizontal recycling grid: rowLimit cells a column, columns from the left.
class UILayoutHorizontalGrid : public UILayout {
public:
    const char* TypeName() const override { return "UILayoutHorizontalGrid"; }

    // x is the gap between columns, y the gap between rows.
    Eng::Vector2 spacing{0, 0};
    float cellWidth = 100;
    float cellHeight = 100;
    int rowLimit = 2;     // at least 1
    float fullCellWidth() const { return cellWidth + spacing.x; }
    float fullCellHeight() const { return cellHeight + spacing.y; }

    // Templates: "spacing" [x, y], "cellWidth", "cellHeight", "rowLimit", "padding".
    void FromJson(const nlohmann::ordered_json& pData) {
        ReadGridSettings(pData, spacing, cellWidth, cellHeight);
        rowLimit = pData.value("rowLimit", rowLimit);
    }
    // The copy gets settings only, with no data, callback or pool.
    std::shared_ptr<Eng::Component> Clone() const override {
        auto copy = std::make_shared<UILayoutHorizontalGrid>();
        CopySettingsTo(*copy);
        copy->spacing = spacing;
        copy->cellWidth = cellWidth;
        copy->cellHeight = cellHeight;
        copy->rowLimit = rowLimit;
        return copy;
    }

protected:
    Shape shape() const override {
        // The floor of 1 keeps a rowLimit of 0 or less out of the base's divisions.
        return {ScrollAxis::Horizontal, {fullCellWidth(), fullCellHeight()}, spacing, std::max(1, rowLimit), true, {0, 1}};
    }
};

} // namespace Lorq
