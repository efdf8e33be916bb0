#pragma once
#include "engine/core/ComponentFields.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseMeshEffect.h"

namespace Eng {

// Draws the graphic's mesh once more beneath it, offset by effectDistance in effectColor.
// With useGraphicAlpha the copy's alpha follows the graphic's own vertices.
class Shadow : public BaseMeshEffect {
public:
    const char* TypeName() const override { return "Shadow"; }

    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    void ModifyMesh(VertexHelper& pVh) override;
    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }

protected:
    // Adds a copy of the first pCount vertices (and their triangles), moved by pOffset, in front.
    void AddCopy(VertexHelper& pVh, int pCount, int pIndexCount, Vector2 pOffset);
};

} // namespace Eng
