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
};

} // namespace Eng
