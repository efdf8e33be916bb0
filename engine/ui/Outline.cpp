#include "engine/ui/Outline.h"

namespace Eng {

void Outline::ModifyMesh(VertexHelper& pVh) {
    if (!isActiveAndEnabled()) return;
    const int count = pVh.currentVertCount(), indexCount = pVh.currentIndexCount();
    const Vector2 d = effectDistance;
    // Each copy goes in front of what is there; the original's vertices stay at the start.
    const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    for (const Vector2& o : offsets) AddCopy(pVh, count, indexCount, o);
}

const ComponentFields& Outline::Fields() {
    static const ComponentFields sFields = ComponentFields::Of<Outline>("Outline", &Shadow::Fields(), {});
    return sFields;
}

} // namespace Eng
