#pragma once
#include "engine/core/ComponentFields.h"
#include "engine/math/Vector3.h"
#include "framework/ui/effect/UWinEffectBase.h"

namespace Lorq {

// Drop from above: the panel falls from upStartValue above its place, overshoots 7 units and
// settles; the hide lifts it away with an in-quart ease.
class UWinDownAnim : public UWinEffectBase {
public:
    const char* TypeName() const override { return "UWinDownAnim"; }

    float upStartValue = 200;
    float inTime = 0.2f;
    float outTime = 0.3f;

    void Awake() override;
    void PlayIn(Done pInCallback) override;
    void PlayOut(Done pOutCallback) override;
    void Kill() override;
    void DirectIn() override;
    void DirectOut() override;

    // Template fields: "bgAlpha", "upStartValue", "inTime", "outTime".
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

    Eng::Vector3 originPos() const { return mOriginPos; }
    Eng::Vector3 startPos() const { return mStartPos; }

private:
    Eng::Vector3 mOriginPos;
    Eng::Vector3 mStartPos;
};

} // namespace Lorq
