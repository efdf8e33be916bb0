#pragma once
#include "engine/math/Vector2.h"
#include "framework/ui/layout/UILayout.h"

namespace Lorq {

// A horizontal recycling grid: rowLimit cells a column, columns from the left.
class UILayoutHorizontalGrid : public UILayout {
public:
    const char* TypeName() const override { return "UILayoutHorizontalGrid"; }

    Eng::Vector2 spacing{0, 0};
    float cellWidth = 100;
    float cellHeight = 100;
    int rowLimit = 2;     // at least 1
    float fullCellWidth() const { return cellWidth + spacing.x; }
    float fullCellHeight() const { return cellHeight + spacing.y; }

    void Start() override;
    int CalculateItemShowCount() override;
    int CalculateIndex(Eng::Vector2 pPos) override;
    float CalculateExtents() override;
    void CalculateContentBounds() override;
    void UpdateContent() override;
    void ResetContent() override;
    void RefreshContent() override;
    void MovePositionToIndex(int pIndex) override;

protected:
    Eng::Vector2 CellPosition(int pIndex) const override;

private:
    int limit() const { return rowLimit < 1 ? 1 : rowLimit; }
    // The scroll recycling of one item; true when it moved.
    bool Recycle(Eng::RectTransform* pItem);
};

} // namespace Lorq
