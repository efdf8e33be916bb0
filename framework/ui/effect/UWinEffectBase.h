#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/ui/IUITweenEffect.h"

namespace Lorq {

// What the window transitions share: the panel (this object), its canvas group, the background
// image on the panel's parent, the completion callbacks and the running show sequence.
class UWinEffectBase : public Eng::Component, public IUITweenEffect {
public:
    float bgAlpha = 0.4f;

    void Init(BUController* pUiObj) override { mUiObj = pUiObj; }
    void OnDestroy() override;

    // Template fields: "bgAlpha".
    // The effects' shared field (bgAlpha): the start of their tables.
    static const Eng::ComponentFields& Fields();

    Eng::CanvasGroup* group() const { return mGroup.Get(); }
    Eng::Image* background() const { return mImg.Get(); }

protected:
    // The panel's canvas group and the parent's image, as the effect wakes.
    void FindGroupAndBackground();
    void FindBackground();
    // Report the end of a play to the window; a failing callback is logged.
    void FinishIn();
    void FinishOut();
    void KillTargets();
    void KillSequence();

    Eng::Handle<Eng::CanvasGroup> mGroup;
    Eng::Handle<Eng::Image> mImg;
    Done mInCallback;
    Done mOutCallback;
    BUController* mUiObj = nullptr;
    Eng::Sequence mTweenSequence;
};

} // namespace Lorq
