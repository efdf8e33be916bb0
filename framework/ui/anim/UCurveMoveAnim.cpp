/*
 * Turns an authored keyframe curve into a ten-point world path and tweens the object's transform
 * along it. The stored time and value ranges are what the path scaling divides by, so the curve
 * has to come in through SetKeys before a play. Curves read from a template get there through the
 * FinishRead hook. One tween and one callback are held at a time; completion hands the callback
 * over, while destruction drops both.
 */
#include "framework/ui/anim/UCurveMoveAnim.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Lorq {

// An empty curve is stored but leaves the earlier ranges as they were. The end value is the
// largest key value, not the last one: keys (0,0), (0.5,2), (1,1) give end time 1 and end value 2,
// so the path is level with pEnd at the peak.
void UCurveMoveAnim::SetKeys(const Eng::AnimationCurve& pCurve) {
    mCurves = pCurve;
    const auto& keys = mCurves.keys();
    if (keys.empty()) return;
    mCurveStartTime = mCurveEndTime = keys.front().time;
    mCurveStartValue = mCurveEndValue = keys.front().value;
    for (const Eng::Keyframe& k : keys) {
        mCurveStartTime = std::min(mCurveStartTime, k.time);
        mCurveEndTime = std::max(mCurveEndTime, k.time);
        mCurveStartValue = std::min(mCurveStartValue, k.value);
        mCurveEndValue = std::max(mCurveEndValue, k.value);
    }
    // Just the stored range is forced to 0; the keys are not shifted, so Evaluate still returns
    // their authored values.
    if (mCurveStartValue != 0) {
        Eng::Log::Warning("Start Value Must 0");
        mCurveStartValue = 0;
    }
    if (mCurveStartTime != 0) {
        Eng::Log::Warning("Start Time Value Must 0");
        mCurveStartTime = 0;
    }
}

std::vector<Eng::Vector3> UCurveMoveAnim::GetPosition(Eng::Vector3 pStart, Eng::Vector3 pEnd, int pCount) const {
    std::vector<Eng::Vector3> points;
    if (pCount <= 0) return points;
    const float z = transform()->position().z;
    // A single point has no interval to divide by (pCount - 1 would be 0), so it is the
    // destination itself.
    if (pCount == 1) return {{pEnd.x, pEnd.y, z}};
    points.reserve(static_cast<std::size_t>(pCount));
    for (int i = 0; i < pCount; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(pCount - 1);
        // Samples are evenly spaced in time and include both ends. With 10 points and end time 2,
        // i = 3 gives share 1/3 and t = 0.67; x is then a third of the way, and if the curve reads
        // 2 there with end value 4, y is halfway.
        const float t = mCurveEndTime * share;
        const float rateX = mCurveEndTime > 0 ? t / mCurveEndTime : share;
        // A curve that never rises leaves the height to the horizontal progress.
        const float rateY = mCurveEndValue != 0 ? mCurves.Evaluate(t) / mCurveEndValue : rateX;
        points.push_back({pStart.x + (pEnd.x - pStart.x) * rateX, pStart.y + (pEnd.y - pStart.y) * rateY, z});
    }
    return points;
}

Eng::Tween UCurveMoveAnim::PlayIn(Eng::Transform* pFrom, Eng::Transform* pTo, float pTime, std::function<void()> pCallback) {
    Eng::Transform* self = transform();
    // Stopped before the null check, so a call without endpoints also ends the motion in progress.
    Eng::Tweens::Kill(self);
    if (!pFrom || !pTo) {
        if (pCallback) pCallback();
        return {};
    }
    // Must precede GetPosition, which takes z from this object: the whole path then lies at
    // pFrom's z, and pTo's z plays no part.
    self->SetPosition(pFrom->position());
    mCallback = std::move(pCallback);
    mTween = Eng::Tweens::Path(self, GetPosition(pFrom->position(), pTo->position(), 10), pTime);
    // The handle is reset and the callback moved to a local first, so the callback may call PlayIn
    // again without the new tween or callback being overwritten.
    mTween.OnComplete([this] {
        mTween = {};
        if (auto callback = std::move(mCallback)) callback();
    });
    return mTween;
}

// The completion lambda captures this, so the tween must not outlive the component.
void UCurveMoveAnim::OnDestroy() {
    if (mTween.IsActive()) mTween.Kill();
    mTween = {};
    mCallback = nullptr;
}

namespace {
// A curve read from the template sets the time and value range.
void FinishRead(Eng::Component& pObject, const Eng::ComponentFields::Json& pTemplate) {
    auto& anim = static_cast<UCurveMoveAnim&>(pObject);
    // Passes a copy, because curve() refers to the very member that SetKeys assigns to.
    if (pTemplate.contains("curve")) anim.SetKeys(Eng::AnimationCurve(anim.curve()));
}
} // namespace

const Eng::ComponentFields& UCurveMoveAnim::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UCurveMoveAnim>("UCurveMoveAnim", nullptr,
                                                                                         {
                                                                                             {"curve", &UCurveMoveAnim::mCurves},
                                                                                             {nullptr, &UCurveMoveAnim::mCurveStartTime},
                                                                                             {nullptr, &UCurveMoveAnim::mCurveEndTime},
                                                                                             {nullptr, &UCurveMoveAnim::mCurveStartValue},
                                                                                             {nullptr, &UCurveMoveAnim::mCurveEndValue},
                                                                                         },
                                                                                         &FinishRead);
    return sFields;
}

} // namespace Lorq
