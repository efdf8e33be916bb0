/*
 * Appends a rectangle as four vertices, one per corner, and two triangles sharing the diagonal
 * from the first corner to the third.
 */
#include "engine/ui/VertexHelper.h"

namespace Eng {

void VertexHelper::AddRect(const Rect& r, Color32 c, const Rect& uv) {
    // Indices count from the vertices already present: with 4 there, the triangles are 4-5-6 and
    // 6-7-4.
    const int start = currentVertCount();
    AddVert({r.xMin(), r.yMin()}, c, {uv.xMin(), uv.yMin()});
    AddVert({r.xMin(), r.yMax()}, c, {uv.xMin(), uv.yMax()});
    AddVert({r.xMax(), r.yMax()}, c, {uv.xMax(), uv.yMax()});
    AddVert({r.xMax(), r.yMin()}, c, {uv.xMax(), uv.yMin()});
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

} // namespace Eng
