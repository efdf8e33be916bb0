/*
 * Holds the lookups, completion reports and tween clean-up that the window effects build on.
 * Subclasses store the callbacks when a play starts and route the end of it through FinishIn or
 * FinishOut, which pass on the controller given to Init.
 */
#include "framework/ui/effect/UWinEffectBase.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/base/TLogger.h"

namespace Lorq {

const Eng::ComponentFields& UWinEffectBase::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<UWinEffectBase>("UWinEffectBase", nullptr,
                                                                                         {
                                                                                             {"bgAlpha", &UWinEffectBase::bgAlpha},
                                                                                         });
    return sFields;
}

// Callbacks and controller go before Kill, which is the subclass's own version, so nothing is
// reported to the window during teardown.
void UWinEffectBase::OnDestroy() {
    mInCallback = nullptr;
    mOutCallback = nullptr;
    mUiObj = nullptr;
    Kill();
}

void UWinEffectBase::FindGroupAndBackground() {
    Eng::CanvasGroup* g = gameObject()->GetComponent<Eng::CanvasGroup>();
    mGroup = g ? std::static_pointer_cast<Eng::CanvasGroup>(g->shared_from_this()) : nullptr;
    FindBackground();
}

// A panel without a parent, or whose parent has no Image, leaves background() null; the effects
// test for that before fading.
void UWinEffectBase::FindBackground() {
    Eng::Transform* parent = transform()->parent();
    Eng::Image* img = parent ? parent->gameObject()->GetComponent<Eng::Image>() : nullptr;
    mImg = img ? std::static_pointer_cast<Eng::Image>(img->shared_from_this()) : nullptr;
}

void UWinEffectBase::FinishIn() {
    // Released before the callback, so a show started from inside it keeps its new sequence.
    mTweenSequence = {};
    if (!mInCallback) return;
    try {
        // Runs a copy, so the callback may replace or clear mInCallback, as a Kill can do, while
        // it is still executing.
        Done callback = mInCallback;
        callback(mUiObj);
    } catch (const std::exception& e) {
        TLogger::LogEx(e, "");
    }
}

void UWinEffectBase::FinishOut() {
    if (!mOutCallback) return;
    try {
        Done callback = mOutCallback;
        callback(mUiObj);
    } catch (const std::exception& e) {
        TLogger::LogEx(e, "");
    }
}

void UWinEffectBase::KillTargets() {
    Eng::Tweens::Kill(transform());
    if (Eng::CanvasGroup* g = group()) Eng::Tweens::Kill(g);
    if (Eng::Image* img = background()) Eng::Tweens::Kill(img);
}

void UWinEffectBase::KillSequence() {
    mTweenSequence.Kill();
    mTweenSequence = {};
}

} // namespace Lorq
