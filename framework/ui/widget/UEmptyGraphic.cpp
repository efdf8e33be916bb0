/*
 * Empties the mesh, so the graphic has no geometry to draw.
 */
#include "framework/ui/widget/UEmptyGraphic.h"

namespace Lorq {

void UEmptyGraphic::OnPopulateMesh(Eng::VertexHelper& pVh) { pVh.Clear(); }

} // namespace Lorq
