/*
 * Makes tweens by taking a slot from TweenPool, filling in its end values or functions, and
 * returning a handle built from the slot's index and generation. Property tweens share one macro
 * and leave the start value to be read when the tween first runs; Path, Float and To work through
 * a setter instead. The kill and query functions turn a target or an id into a match over the
 * pool's slots. Nothing moves until Update, or Step with the engine's frame times, is called.
 */
#include "engine/tween/Tweens.h"

#include <memory>
#include <utility>

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/tween/TweenPool.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Eng {

using Kind = TweenPool::Kind;

namespace {

// Bits as Write tests them with 1 << i: bit 0 is x, bit 1 is y.
constexpr std::uint8_t kX = 1, kY = 2;

Vector4 V(Vector3 v) { return {v.x, v.y, v.z, 0}; }
Vector4 V(Vector2 v) { return {v.x, v.y, 0, 0}; }
// Fills all components, so one number serves as a uniform scale or, with a mask, as the end value
// of whichever axis is picked.
Vector4 V(float f) { return {f, f, f, f}; }

// A property tween's slot; null target, no tween.
TweenPool::Slot* Make(Kind pKind, Object* pTarget, float pDuration, Vector4 pTo, std::uint8_t pAxes, std::uint32_t& pIndex) {
    TweenPool& pool = TweenPool::Get();
    pIndex = pool.Take(pKind, pTarget, pDuration);
    TweenPool::Slot& s = pool.At(pIndex);
    s.to = pTo;
    s.axes = pAxes;
    return &s;
}

} // namespace

// Returns from the function it stands in. A null target gives a default handle, whose generation 0
// reads as inactive, so chained calls on it do nothing. The target argument is evaluated more than
// once: pass a plain parameter.
#define LORQ_PROPERTY_TWEEN(kind, target, duration, to, axes)       \
    do {                                                            \
        if (!(target)) return {};                                   \
        std::uint32_t index = 0;                                    \
        auto* slot = Make(kind, target, duration, to, axes, index); \
        return Tween(index, slot->generation);                      \
    } while (false)

Tween Tweens::Scale(Transform* t, Vector3 to, float d) { LORQ_PROPERTY_TWEEN(Kind::Scale, t, d, V(to), 0); }
Tween Tweens::Scale(Transform* t, float to, float d) { LORQ_PROPERTY_TWEEN(Kind::Scale, t, d, V(to), 0); }
Tween Tweens::ScaleX(Transform* t, float to, float d) { LORQ_PROPERTY_TWEEN(Kind::Scale, t, d, V(to), kX); }
Tween Tweens::ScaleY(Transform* t, float to, float d) { LORQ_PROPERTY_TWEEN(Kind::Scale, t, d, V(to), kY); }
Tween Tweens::Move(Transform* t, Vector3 to, float d) { LORQ_PROPERTY_TWEEN(Kind::Move, t, d, V(to), 0); }
Tween Tweens::MoveX(Transform* t, float to, float d) { LORQ_PROPERTY_TWEEN(Kind::Move, t, d, V(to), kX); }
Tween Tweens::MoveY(Transform* t, float to, float d) { LORQ_PROPERTY_TWEEN(Kind::Move, t, d, V(to), kY); }
Tween Tweens::LocalMove(Transform* t, Vector3 to, float d) { LORQ_PROPERTY_TWEEN(Kind::LocalMove, t, d, V(to), 0); }
Tween Tweens::LocalMoveX(Transform* t, float to, float d) { LORQ_PROPERTY_TWEEN(Kind::LocalMove, t, d, V(to), kX); }
Tween Tweens::LocalMoveY(Transform* t, float to, float d) { LORQ_PROPERTY_TWEEN(Kind::LocalMove, t, d, V(to), kY); }
// The mask is kX because the z angle travels in x. Angles are interpolated as plain numbers,
// without seeking the shorter way round: from 10 to 350 passes through 180.
Tween Tweens::Rotate(Transform* t, float to, float d) { LORQ_PROPERTY_TWEEN(Kind::Rotate, t, d, V(to), kX); }
Tween Tweens::AnchorPos(RectTransform* t, Vector2 to, float d) { LORQ_PROPERTY_TWEEN(Kind::AnchorPos, t, d, V(to), 0); }
Tween Tweens::AnchorPosX(RectTransform* t, float to, float d) { LORQ_PROPERTY_TWEEN(Kind::AnchorPos, t, d, V(to), kX); }
Tween Tweens::AnchorPosY(RectTransform* t, float to, float d) { LORQ_PROPERTY_TWEEN(Kind::AnchorPos, t, d, V(to), kY); }
Tween Tweens::SizeDelta(RectTransform* t, Vector2 to, float d) { LORQ_PROPERTY_TWEEN(Kind::SizeDelta, t, d, V(to), 0); }
Tween Tweens::Fade(CanvasGroup* g, float to, float d) { LORQ_PROPERTY_TWEEN(Kind::FadeGroup, g, d, V(to), kX); }
Tween Tweens::Fade(Graphic* g, float to, float d) { LORQ_PROPERTY_TWEEN(Kind::FadeGraphic, g, d, V(to), kX); }
// The parentheses keep the commas inside the braces from splitting the macro's arguments.
Tween Tweens::ColorTo(Graphic* g, Color to, float d) { LORQ_PROPERTY_TWEEN(Kind::Color, g, d, (Vector4{to.r, to.g, to.b, to.a}), 0); }

#undef LORQ_PROPERTY_TWEEN

// Runs a Float tween from 0 to 1 whose setter turns progress into a distance along the waypoints,
// so speed depends on the ease and not on how far apart the points lie.
Tween Tweens::Path(Transform* pTarget, std::vector<Vector3> pWaypoints, float pDuration) {
    if (!pTarget) return {};
    struct PathState {
        std::vector<Vector3> points; // the start, then the waypoints
        std::vector<float> reach;    // path length at each point
        bool measured = false;
    };
    // Shared, so the measured path outlives this call and stays the same while the setter is moved
    // in and out of its slot.
    auto path = std::make_shared<PathState>();
    path->points.reserve(pWaypoints.size() + 1);
    // Placeholder for the start position. It also keeps points from being empty when no waypoints
    // are given.
    path->points.push_back({});
    for (const Vector3& p : pWaypoints) path->points.push_back(p);
    TweenPool& pool = TweenPool::Get();
    // Passing the target ties the tween to it: ApplyAt checks TargetGone before it calls the
    // setter, which holds only a raw pointer.
    const std::uint32_t index = pool.Take(Kind::Float, pTarget, pDuration);
    TweenPool::Slot& s = pool.At(index);
    s.from = V(0.0f);
    s.to = V(1.0f);
    s.setter = [pTarget, path](float pT) {
        std::vector<Vector3>& points = path->points;
        if (!path->measured) { // the first step: the path starts where the target is now
            path->measured = true;
            points[0] = pTarget->position();
            path->reach.assign(points.size(), 0);
            for (std::size_t i = 1; i < points.size(); ++i) path->reach[i] = path->reach[i - 1] + (points[i] - points[i - 1]).magnitude();
        }
        const float total = path->reach.back();
        // With no waypoints, or with all points in one place, there is no length to divide by, so
        // the target goes straight to the last point.
        if (points.size() < 2 || total <= 0) {
            pTarget->SetPosition(points.back());
            return;
        }
        const float at = total * pT;
        // Finds the segment that holds the distance. With reach 0, 3, 4 and pT = 0.875, at is 3.5,
        // i becomes 2 and k is 0.5. An ease that overshoots carries the target on along the line
        // of the first or last segment.
        std::size_t i = 1;
        while (i + 1 < points.size() && path->reach[i] < at) ++i;
        const float length = path->reach[i] - path->reach[i - 1];
        const float k = length > 0 ? (at - path->reach[i - 1]) / length : 1;
        pTarget->SetPosition(points[i - 1] + (points[i] - points[i - 1]) * k);
    };
    return Tween(index, s.generation);
}

// Has no getter, so Start keeps both given values. It has no target either: Tweens::Kill finds it
// only after SetTarget, and whatever the setter captures must outlive the tween.
Tween Tweens::Float(float pFrom, float pTo, float pDuration, std::function<void(float)> pSetter) {
    TweenPool& pool = TweenPool::Get();
    const std::uint32_t index = pool.Take(Kind::Float, nullptr, pDuration);
    TweenPool::Slot& s = pool.At(index);
    s.from = V(pFrom);
    s.to = V(pTo);
    s.setter = std::move(pSetter);
    return Tween(index, s.generation);
}

// The start value is left out here because Start asks the getter for it when the tween first runs,
// after any delay.
Tween Tweens::To(std::function<float()> pGetter, std::function<void(float)> pSetter, float pTo, float pDuration) {
    TweenPool& pool = TweenPool::Get();
    const std::uint32_t index = pool.Take(Kind::Float, nullptr, pDuration);
    TweenPool::Slot& s = pool.At(index);
    s.to = V(pTo);
    s.getter = std::move(pGetter);
    s.setter = std::move(pSetter);
    return Tween(index, s.generation);
}

// A tween of zero length whose wait is its delay and whose callback is its onComplete. Killing it
// drops the call; killing it with completion makes the call early.
Tween Tweens::DelayedCall(float pDelay, std::function<void()> pCallback) {
    TweenPool& pool = TweenPool::Get();
    const std::uint32_t index = pool.Take(Kind::Callback, nullptr, 0);
    TweenPool::Slot& s = pool.At(index);
    // Written so that a NaN delay becomes 0 as well.
    s.delay = pDelay > 0 ? pDelay : 0;
    s.onComplete = std::move(pCallback);
    return Tween(index, s.generation);
}

// The length starts at 0 and grows as tweens are placed, so a sequence left empty completes in the
// first Update after its delay.
Sequence Tweens::NewSequence() {
    TweenPool& pool = TweenPool::Get();
    const std::uint32_t index = pool.Take(Kind::Sequence, nullptr, 0);
    TweenPool::Slot& s = pool.At(index);
    s.ease = Ease::Linear; // a sequence's own time runs straight; its tweens ease
    return Sequence(index, s.generation);
}

int Tweens::Kill(const void* pTarget, bool pComplete) {
    // Tweens made without a target store null, so a null argument would otherwise match all of
    // them.
    if (!pTarget) return 0;
    return TweenPool::Get().KillWhere([pTarget](const TweenPool::Slot& s) { return s.target == pTarget; }, pComplete);
}

// 0 is the id of a tween that was given none, so passing 0 matches those too.
int Tweens::KillById(int pId, bool pComplete) {
    return TweenPool::Get().KillWhere([pId](const TweenPool::Slot& s) { return s.id == pId; }, pComplete);
}

void Tweens::KillAll(bool pComplete) { TweenPool::Get().KillAll(pComplete); }

// Looks only at tweens outside sequences: a target animated by a sequence's child does not count
// unless the sequence itself is tied to it.
bool Tweens::IsTweening(const void* pTarget) {
    return pTarget && TweenPool::Get().AnyWhere([pTarget](const TweenPool::Slot& s) { return s.target == pTarget; });
}

int Tweens::activeCount() { return TweenPool::Get().activeCount(); }
void Tweens::Reserve(int pCount) { TweenPool::Get().Reserve(pCount); }
void Tweens::Update(float pDeltaTime, float pUnscaledDeltaTime) { TweenPool::Get().Update(pDeltaTime, pUnscaledDeltaTime); }
// Call once per frame, as each call adds the whole frame's time to the running tweens.
void Tweens::Step() { Update(Time::deltaTime(), Time::unscaledDeltaTime()); }

} // namespace Eng
