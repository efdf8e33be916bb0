#pragma once
#include <vector>

#include "engine/core/ComponentFields.h"
#include "engine/render/UIVertex.h"
#include "engine/ui/BaseMeshEffect.h"

namespace Lorq {

// Extra room between the characters of the text on its object: the n-th character moves right by
// (n - 1) × _textSpacing. The text builds a quad per character while this effect is enabled.
// Characters are counted through the whole text, so the lines after the first shift on from
// where the line before ended.
class UTextSpacing : public Eng::BaseMeshEffect {
public:
    const char* TypeName() const override { return "UTextSpacing"; }

    float _textSpacing = 10;

    void ModifyMesh(Eng::VertexHelper& pVh) override;
    bool wantsCharacterQuads() const override { return true; }
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

private:
    std::vector<Eng::UIVertex> mStream; // the triangles' vertices, six a character
};

} // namespace Lorq
