/*
 * Leaves the graphic's mesh empty and takes over the base graphic's template fields without adding
 * its own.
 */
#include "framework/ui/widget/UEmptyGraphic.h"

namespace Lorq {

void UEmptyGraphic::OnPopulateMesh(Eng::VertexHelper& pVh) { pVh.Clear(); }

const Eng::ComponentFields& UEmptyGraphic::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UEmptyGraphic>("UEmptyGraphic", &Eng::Graphic::Fields(), {});
    return sFields;
}

} // namespace Lorq
