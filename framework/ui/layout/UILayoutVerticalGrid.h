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
    int limit() const { return columnLimit < 1 ? 1 : columnLimit; }
    // The scroll recycling of one item; true when it moved.
    bool Recycle(Eng::RectTransform* pItem);
};

} // namespace Lorq
