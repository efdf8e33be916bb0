#include "engine/ui/Shadow.h"

#include <algorithm>

namespace Eng {

void Shadow::AddCopy(VertexHelper& pVh, int pCount, int pIndexCount, Vector2 pOffset) {
    // The copies go first so that the graphic draws over them: shift the original to the end.
    auto& verts = pVh.vertices();
    auto& indices = pVh.indices();
    const Color32 tint(effectColor);
    const int base = static_cast<int>(verts.size());
    for (int i = 0; i < pCount; ++i) {
        UIVertex v = verts[i];
        v.position += pOffset;
        const int alpha = useGraphicAlpha ? tint.a * v.color.a / 255 : tint.a;
        v.color = {tint.r, tint.g, tint.b, static_cast<std::uint8_t>(alpha)};
        verts.push_back(v);
    }
    // The original's triangles are always the last ones: earlier copies were moved in front.
    const int indexBase = static_cast<int>(indices.size());
    for (int i = indexBase - pIndexCount; i < indexBase; ++i) indices.push_back(indices[i] + base);
    // Move the copy's triangles in front of the original ones (drawn first).
    std::rotate(indices.begin(), indices.begin() + indexBase, indices.end());
}

void Shadow::ModifyMesh(VertexHelper& pVh) {
    if (!isActiveAndEnabled()) return;
    AddCopy(pVh, pVh.currentVertCount(), pVh.currentIndexCount(), effectDistance);
}

const ComponentFields& Shadow::Fields() {
    static const ComponentFields sFields = ComponentFields::Of<Shadow>("Shadow", nullptr,
                                                                       {
                                                                           {"effectColor", &Shadow::effectColor},
                                                                           {"effectDistance", &Shadow::effectDistance},
                                                                           {"useGraphicAlpha", &Shadow::useGraphicAlpha},
                                                                       });
    return sFields;
}

} // namespace Eng
