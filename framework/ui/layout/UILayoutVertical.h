#pragma once
#include "framework/ui/layout/UILayout.h"

namespace Lorq {

// A vertical recycling list: one column of cells from the top.
class UILayoutVertical : public UILayout {
public:
    const char* TypeName() const override { return "UILayoutVertical"; }

    float spacing = 0;
    float cellHeight = 100;
    float fullCellHeight() const { return cellHeight + spacing; }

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
