/*
 * Slides a window panel vertically between its resting place and a point above it, fading the
 * canvas group and background alongside. Awake records both positions, so it must run before any
 * play or direct switch. The show is a two-step sequence and the hide a single move; their
 * completions report through the base class.
 */
#include "framework/ui/effect/UWinDownAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/util/UIUtil.h"

namespace Lorq {

void UWinDownAnim::Awake() {
    FindGroupAndBackground();
    mOriginPos = transform()->localPosition();
    // upStartValue is read here alone, so later changes do not move the start. A resting y of 50
    // with 200 starts the panel at 250.
    mStartPos = mOriginPos + Eng::Vector3{0, upStartValue, 0};
}

void UWinDownAnim::PlayIn(Done pInCallback) {
    mInCallback = std::move(pInCallback);
    transform()->SetLocalPosition(mStartPos);
    mTweenSequence = Eng::Tweens::NewSequence();
    // From a resting y of 50 the panel drops to 43 in inTime, then rises to 50 in another 0.05 s.
    mTweenSequence.Append(Eng::Tweens::LocalMoveY(transform(), mOriginPos.y - 7, inTime))
        .Append(Eng::Tweens::LocalMoveY(transform(), mOriginPos.y, 0.05f));
    mTweenSequence.OnComplete([this] { FinishIn(); });
    if (Eng::Image* img = background()) Eng::Tweens::Fade(img, bgAlpha, inTime);
    if (Eng::CanvasGroup* g = group()) Eng::Tweens::Fade(g, 1, inTime);
}

void UWinDownAnim::PlayOut(Done pOutCallback) {
    mOutCallback = std::move(pOutCallback);
    transform()->SetLocalPosition(mOriginPos);
    // The end is reported by the move, since the image and the group may both be absent.
    Eng::Tweens::LocalMoveY(transform(), mStartPos.y, outTime).SetEase(Eng::Ease::InQuart).OnComplete([this] { FinishOut(); });
    if (Eng::Image* img = background()) Eng::Tweens::Fade(img, 0, outTime).SetDelay(0.1f);
    if (Eng::CanvasGroup* g = group()) Eng::Tweens::Fade(g, 0, outTime).SetDelay(0.1f);
}

void UWinDownAnim::Kill() {
    KillTargets();
    // The show sequence is not tied to the panel; left running, a killed show would still
    // complete and report a stale show to the window.
    KillSequence();
    // With the callbacks empty, a finish that still arrives does nothing.
    mInCallback = nullptr;
    mOutCallback = nullptr;
}

void UWinDownAnim::DirectIn() {
    // Undoes the zero scale that DirectOut hides the panel with.
    transform()->SetLocalScale(Eng::Vector3::one());
    if (Eng::CanvasGroup* g = group()) g->alpha = 1;
    UIUtil::SetAlpha(background(), bgAlpha);
    transform()->SetLocalPosition(mOriginPos);
}

void UWinDownAnim::DirectOut() {
    transform()->SetLocalScale(Eng::Vector3::zero());
    if (Eng::CanvasGroup* g = group()) g->alpha = 0;
    UIUtil::SetAlpha(background(), 0);
    transform()->SetLocalPosition(Eng::Vector3::zero());
}

const Eng::ComponentFields& UWinDownAnim::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UWinDownAnim>("UWinDownAnim", &UWinEffectBase::Fields(),
                                                                                       {
                                                                                           {"upStartValue", &UWinDownAnim::upStartValue},
                                                                                           {"inTime", &UWinDownAnim::inTime},
                                                                                           {"outTime", &UWinDownAnim::outTime},
                                                                                       });
    return sFields;
}

} // namespace Lorq
