#pragma once
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Eng {

class Transform;
class RectTransform;
class Graphic;
class CanvasGroup;

// The tween library: property tweens on scene objects, free float tweens, sequences and delayed
// calls, run by the player loop's tween step (after the late updates, before rendering) on scaled
// game time unless a tween is set to unscaled time.
//
//   Tweens::LocalMoveY(panel, 0.0f, 0.4f).SetEase(Ease::Linear).OnComplete(done);
//   Tweens::Fade(background, 0.4f, 0.2f);          // an image's alpha
//   Tweens::Kill(panel);                             // every tween on the panel, not completing
//
// A property tween is tied to its object: Kill(object) finds it, and it stops quietly (no
// completion) once the object is destroyed. Null objects give an inactive handle. Every tween
// starts with the default ease, OutQuad (Tween::kDefaultEase).
class Tweens {
public:
    static Tween Scale(Transform* pTarget, Vector3 pTo, float pDuration);
    static Tween Scale(Transform* pTarget, float pTo, float pDuration); // all three axes
    static Tween ScaleX(Transform* pTarget, float pTo, float pDuration);
    static Tween ScaleY(Transform* pTarget, float pTo, float pDuration);
    static Tween Move(Transform* pTarget, Vector3 pTo, float pDuration); // world position
    static Tween MoveX(Transform* pTarget, float pTo, float pDuration);
    static Tween MoveY(Transform* pTarget, float pTo, float pDuration);
    static Tween LocalMove(Transform* pTarget, Vector3 pTo, float pDuration);
    static Tween LocalMoveX(Transform* pTarget, float pTo, float pDuration);
    static Tween LocalMoveY(Transform* pTarget, float pTo, float pDuration);
    static Tween Rotate(Transform* pTarget, float pToZDegrees, float pDuration); // local z angle
    static Tween AnchorPos(RectTransform* pTarget, Vector2 pTo, float pDuration);
    static Tween AnchorPosX(RectTransform* pTarget, float pTo, float pDuration);
    static Tween AnchorPosY(RectTransform* pTarget, float pTo, float pDuration);
    static Tween SizeDelta(RectTransform* pTarget, Vector2 pTo, float pDuration);
    static Tween Fade(CanvasGroup* pTarget, float pTo, float pDuration);
    static Tween Fade(Graphic* pTarget, float pTo, float pDuration);
    static Tween ColorTo(Graphic* pTarget, Color pTo, float pDuration); // rgb and alpha
    // The world position along straight segments from where the target is when the tween starts
    // through pWaypoints, at an even speed along the whole path (the ease applies to the
    // distance). Tied to pTarget as the property tweens are.
    static Tween Path(Transform* pTarget, std::vector<Vector3> pWaypoints, float pDuration);
    // A float from pFrom to pTo handed to pSetter every frame.
    static Tween Float(float pFrom, float pTo, float pDuration, std::function<void(float)> pSetter);
    // A float read through pGetter when the tween starts.
    static Tween To(std::function<float()> pGetter, std::function<void(float)> pSetter, float pTo, float pDuration);
    // pCallback after pDelay seconds.
    static Tween DelayedCall(float pDelay, std::function<void()> pCallback);
    static Sequence NewSequence();

    // Kills the tweens and sequences tied to pTarget (not those placed inside a sequence); returns
    // how many.
    static int Kill(const void* pTarget, bool pComplete = false);
    static int KillById(int pId, bool pComplete = false);
    static void KillAll(bool pComplete = false);
    static bool IsTweening(const void* pTarget);
    // Running tweens and sequences, not counting those inside sequences.
    static int activeCount();
    // Makes room for pCount tweens up front (the pool grows by itself when it must).
    static void Reserve(int pCount);

    // Advances every tween; the player loop calls it with this frame's deltas.
    static void Update(float pDeltaTime, float pUnscaledDeltaTime);
    // The player loop's step: Update with Time's deltas.
    static void Step();
};

} // namespace Eng
