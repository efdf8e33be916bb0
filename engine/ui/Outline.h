#pragma once
#include "engine/core/ComponentFields.h"
#include "engine/ui/Shadow.h"

namespace Eng {

// A shadow in four directions (±x, ±y by effectDistance): an outline around text or a shape.
class Outline : public Shadow {
public:
    const char* TypeName() const override { return "Outline"; }

    void ModifyMesh(VertexHelper& pVh) override;
    static const ComponentFields& Fields();
    std::shared_ptr<Component> Clone() const override { return Fields().Clone(*this); }
};

} // namespace Eng
