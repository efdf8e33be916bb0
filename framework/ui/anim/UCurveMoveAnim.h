#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Eng {
class Transform;
}

namespace Lorq {

// Moves its object from one transform to another along a path whose horizontal progress is
// linear in time and whose vertical progress follows an authored curve (time → height, starting
// at time 0 and value 0): a hop, a drop, an overshoot.
class UCurveMoveAnim : public Eng::Component {
public:
    const char* TypeName() const override { return "UCurveMoveAnim"; }

    // The curve and its time and value ranges; a start other than 0 is warned about and taken as 0.
    void SetKeys(const Eng::AnimationCurve& pCurve);
    const Eng::AnimationCurve& curve() const { return mCurves; }
    float endTime() const { return mCurveEndTime; }
    float endValue() const { return mCurveEndValue; }

    // Kills this object's tweens, puts it at pFrom's world position and moves it along the curve
    // to pTo's over pTime seconds; then pCallback. Without a source or a destination it only
    // calls back.
    Eng::Tween PlayIn(Eng::Transform* pFrom, Eng::Transform* pTo, float pTime, std::function<void()> pCallback);
    // pCount world points from pStart to pEnd at this object's world z.
    std::vector<Eng::Vector3> GetPosition(Eng::Vector3 pStart, Eng::Vector3 pEnd, int pCount) const;

    void OnDestroy() override;
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

private:
    Eng::AnimationCurve mCurves;
    float mCurveStartTime = 0, mCurveEndTime = 100;
    float mCurveStartValue = 0, mCurveEndValue = 100;
    Eng::Tween mTween;
    std::function<void()> mCallback;
};

} // namespace Lorq
