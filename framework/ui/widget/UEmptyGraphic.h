#pragma once
#include "engine/core/ComponentFields.h"
#include "engine/ui/Graphic.h"

namespace Lorq {

// An invisible raycast catcher: draws nothing and takes every pointer event over its rectangle.
class UEmptyGraphic : public Eng::Graphic {
public:
    const char* TypeName() const override { return "UEmptyGraphic"; }

    void Awake() override { color = {1, 1, 1, 0}; }
    void OnPopulateMesh(Eng::VertexHelper& pVh) override;
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }
};

} // namespace Lorq
