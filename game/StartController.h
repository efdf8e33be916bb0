#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "framework/ads/AdType.h"
#include "framework/ui/BUController.h"

namespace Eng {
class CanvasGroup;
}

namespace ZK::Fruit::Vimble {

// The dimmed overlay with the start button, shown at game entry and after every game over.
// From the third round on, a start asks for a rewarded video first when one is ready.
class StartController : public Lorq::BUController {
public:
    Lorq::UViewLayer layer() const override { return Lorq::UViewLayer::Top; }

    std::string uiName() const override { return "start"; }
    std::string prefabName() const override { return "StartView"; }

    void OnUIInit() override;
    void OnUIWillShow() override;

    void StartBtnClick();
    void VideoCallback(Lorq::AdErrorCode pCode);
    // The round start: counts the round, clears the field, fades the overlay out.
    void Start();
    void FadeComplete();

    Eng::CanvasGroup* group() const;

    Eng::Handle<Eng::GameObject> mGroup; // the object of control "bg", carrying the canvas group
    Eng::Handle<Eng::GameObject> mStartBtn;
};

} // namespace ZK::Fruit::Vimble
