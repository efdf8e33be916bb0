/*
 * Shows and hides a window panel by scaling it about its normal size, with fades on the canvas
 * group and background. PlayIn builds a sequence whose steps come from an overridable hook, while
 * PlayOut uses separate delayed tweens. Both report their end through the base class.
 */
#include "framework/ui/effect/UWinEaseAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/util/UIUtil.h"

namespace Lorq {

// Subclasses replace the steps here; PlayIn attaches the completion afterwards, so an override
// only appends. These two take 0.4 s together.
void UWinEaseAnim::AppendShowSteps(Eng::Sequence& pSequence) {
    pSequence.Append(Eng::Tweens::Scale(transform(), 1.15f, 0.2f)).Append(Eng::Tweens::Scale(transform(), 1.0f, 0.2f));
}

void UWinEaseAnim::PlayIn(Done pInCallback) {
    mInCallback = std::move(pInCallback);
    transform()->SetLocalScale({0.4f, 0.4f, 0.4f});
    mTweenSequence = Eng::Tweens::NewSequence();
    AppendShowSteps(mTweenSequence);
    mTweenSequence.OnComplete([this] { FinishIn(); });
    if (Eng::Image* img = background()) Eng::Tweens::Fade(img, bgAlpha, 0);
    if (Eng::CanvasGroup* g = group()) {
        g->alpha = 0.2f;
        Eng::Tweens::Fade(g, 1, 0.2f);
    }
}

void UWinEaseAnim::PlayOut(Done pOutCallback) {
    mOutCallback = std::move(pOutCallback);
    transform()->SetLocalScale(Eng::Vector3::one());
    Eng::Tweens::Scale(transform(), 1.15f, 0.1f);
    // The delay equals the length of the swell, so the shrink takes over when that ends, and the
    // hide lasts 0.3 s.
    Eng::Tweens::Scale(transform(), 0.1f, 0.2f).SetDelay(0.1f);
    if (Eng::Image* img = background()) Eng::Tweens::Fade(img, 0, 0.2f).SetDelay(0.1f);
    // Without a group, a zero-length scale delayed by 0.3 s stands in, so the end is reported at
    // the same 0.1 + 0.2 s.
    if (Eng::CanvasGroup* g = group()) Eng::Tweens::Fade(g, 0, 0.2f).SetDelay(0.1f).OnComplete([this] { FinishOut(); });
    else Eng::Tweens::Scale(transform(), 0.0f, 0).SetDelay(0.3f).OnComplete([this] { FinishOut(); });
}

void UWinEaseAnim::Kill() {
    // Cleared first, so a completion raised while killing reports nothing.
    mInCallback = nullptr;
    mOutCallback = nullptr;
    KillTargets();
    KillSequence();
}

void UWinEaseAnim::DirectIn() {
    transform()->SetLocalScale(Eng::Vector3::one());
    if (Eng::CanvasGroup* g = group()) g->alpha = 1;
    UIUtil::SetAlpha(background(), bgAlpha);
}

void UWinEaseAnim::DirectOut() {
    transform()->SetLocalScale(Eng::Vector3::zero());
    if (Eng::CanvasGroup* g = group()) g->alpha = 0;
    UIUtil::SetAlpha(background(), 0);
}

const Eng::ComponentFields& UWinEaseAnim::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UWinEaseAnim>("UWinEaseAnim", &UWinEffectBase::Fields(), {});
    return sFields;
}

} // namespace Lorq
