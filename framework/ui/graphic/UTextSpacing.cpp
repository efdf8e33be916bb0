/*
 * Spreads characters by moving their vertices after the text has built its mesh. The triangles are
 * first unrolled into mStream, six entries a character, then the shifted corners are written back
 * to the four vertices of each quad. This relies on quads lying in character order in both the
 * index and the vertex list.
 */
#include "framework/ui/graphic/UTextSpacing.h"

#include "engine/core/GameObject.h"

namespace Lorq {

void UTextSpacing::ModifyMesh(Eng::VertexHelper& pVh) {
    if (!enabled() || !gameObject()->activeInHierarchy() || pVh.currentVertCount() == 0) return;
    mStream.clear();
    for (int index : pVh.indices()) mStream.push_back(pVh.vertices()[index]);
    // Six entries or fewer are at most one character, which never moves.
    if (mStream.size() < 7) return;
    auto& vertices = pVh.vertices();
    // With a spacing of 10, entry 16 is corner 4 of quad 2: it moves by 20 and goes to vertex 11.
    for (std::size_t i = 6; i < mStream.size(); ++i) {
        const std::size_t q = i / 6, corner = i % 6;
        Eng::UIVertex v = mStream[i];
        v.position.x += _textSpacing * static_cast<float>(q);
        // Stream corners 0, 1, 2 are the quad's first three vertices and 4 its fourth; 3 and 5
        // repeat 2 and 0.
        const std::size_t target = corner < 3 ? 4 * q + corner : corner == 4 ? 4 * q + 3 : vertices.size();
        if (target < vertices.size()) vertices[target] = v;
    }
}

const Eng::ComponentFields& UTextSpacing::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UTextSpacing>("UTextSpacing", nullptr,
                                                                                       {
                                                                                           {"textSpacing", &UTextSpacing::_textSpacing},
                                                                                       });
    return sFields;
}

} // namespace Lorq
