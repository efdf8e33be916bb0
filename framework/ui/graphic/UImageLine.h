#pragma once
#include "engine/core/ComponentFields.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "framework/base/ExList.h"

namespace Lorq {

// A thick polyline with round caps, built in the mesh hook: one quad per segment and a half-disc
// of triangles at each end of every segment.
class UImageLine : public Eng::Image {
public:
    const char* TypeName() const override { return "UImageLine"; }

    float radio = 5;         // half the line width
    int mHeadPointCount = 7; // rounding steps of each cap

    void AddPointer(Eng::Vector2 pPointer);
    // The mesh is built every frame the line is drawn, so asking for it is all a change needs.
    void ReDraw() { SetVerticesDirty(); }
    const ExList<Eng::Vector2>& points() const { return mPointer; }

    void OnPopulateMesh(Eng::VertexHelper& pVh) override;
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }
    // pTarget rotated about pOrg by pAngle degrees counter-clockwise.
    static Eng::Vector2 RotateVector2(float pAngle, Eng::Vector2 pTarget, Eng::Vector2 pOrg);

private:
    void DrawSegment(Eng::VertexHelper& pVh, Eng::Vector2 pStart, Eng::Vector2 pEnd);
    void DrawCap(Eng::VertexHelper& pVh, Eng::Vector2 pCentre, Eng::Vector2 pFirst, Eng::Vector2 pLast);

    ExList<Eng::Vector2> mPointer;
};

} // namespace Lorq
