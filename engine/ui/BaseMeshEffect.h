#pragma once
#include "engine/core/Component.h"
#include "engine/ui/VertexHelper.h"

namespace Eng {

// A component that changes the mesh of the graphic on its object after the graphic filled it
// (Shadow, Outline). Effects run in component order.
class BaseMeshEffect : public Component {
public:
    const char* TypeName() const override { return "BaseMeshEffect"; }
    virtual void ModifyMesh(VertexHelper& pVh) = 0;
    // Whether a Text on this object should build one quad per character (four vertices, the
    // triangles (0, 1, 2) and (2, 3, 0), in text order) instead of one for the whole text.
    virtual bool wantsCharacterQuads() const { return false; }
};

} // namespace Eng
