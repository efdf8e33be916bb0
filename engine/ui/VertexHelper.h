#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/UIVertex.h"

namespace Eng {

// The mesh a graphic fills when it is drawn (Graphic::OnPopulateMesh): vertices and triangles.
// Kept by the renderer between frames, so that filling it allocates nothing once it has grown.
//
//   void OnPopulateMesh(VertexHelper& pVh) override {
//       pVh.Clear();
//       pVh.AddVert({0, 0}, Color32(color), {0, 0});
//       pVh.AddVert({0, 50}, Color32(color), {0, 1});
//       pVh.AddVert({50, 0}, Color32(color), {1, 0});
//       pVh.AddTriangle(0, 1, 2);
//   }
class VertexHelper {
public:
    void Clear() {
        mVertices.clear();
        mIndices.clear();
    }
    int currentVertCount() const { return static_cast<int>(mVertices.size()); }
    int currentIndexCount() const { return static_cast<int>(mIndices.size()); }

    void AddVert(Vector2 pPosition, Color32 pColor, Vector2 pUv) { mVertices.push_back({pPosition, pColor, pUv}); }
    void AddVert(const UIVertex& pVertex) { mVertices.push_back(pVertex); }
    void AddTriangle(int pA, int pB, int pC) {
        mIndices.push_back(pA);
        mIndices.push_back(pB);
        mIndices.push_back(pC);
    }
    // A rectangle as two triangles, pUv mapping its corners.
    void AddRect(const Rect& pRect, Color32 pColor, const Rect& pUv = {0, 0, 1, 1});

    std::vector<UIVertex>& vertices() { return mVertices; }
    const std::vector<UIVertex>& vertices() const { return mVertices; }
    std::vector<int>& indices() { return mIndices; }
    const std::vector<int>& indices() const { return mIndices; }

private:
    std::vector<UIVertex> mVertices;
    std::vector<int> mIndices;
};

} // namespace Eng
