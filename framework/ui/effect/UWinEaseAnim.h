#pragma once
#include "engine/core/ComponentFields.h"
#include "framework/ui/effect/UWinEffectBase.h"

namespace Lorq {

// Pop-in: the panel grows from 0.4 past its size and settles; the hide swells and shrinks away.
class UWinEaseAnim : public UWinEffectBase {
public:
    const char* TypeName() const override { return "UWinEaseAnim"; }

    void Awake() override { FindGroupAndBackground(); }
    void PlayIn(Done pInCallback) override;
    void PlayOut(Done pOutCallback) override;
    void Kill() override;
    void DirectIn() override;
    void DirectOut() override;

    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

protected:
    // The scale steps of the show, appended to pSequence.
    virtual void AppendShowSteps(Eng::Sequence& pSequence);
};

} // namespace Lorq
