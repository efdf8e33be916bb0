#pragma once
#include "engine/core/ComponentFields.h"
#include "framework/ui/effect/UWinEaseAnim.h"

namespace Lorq {

// Pop-in with one more settle step (1.15, 0.97, 1), for tips and small panels.
class UWinTipsAnim : public UWinEaseAnim {
public:
    const char* TypeName() const override { return "UWinTipsAnim"; }
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

protected:
    void AppendShowSteps(Eng::Sequence& pSequence) override;
};

} // namespace Lorq
