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
};

} // namespace Lorq
