#pragma once
#include <string>

#include "framework/ads/AdType.h"
#include "framework/ui/BUController.h"

namespace ZK::Fruit::Vimble {

// The bomb offer: a rewarded video buys one bomb skill; shows how many are left this round.
class BoomController : public Lorq::BUController {
public:
    static constexpr const char* kTipLoading = "Video is loading";
    static constexpr const char* kTipNoTimes = "The number of times has run out";

    BoomController() { SetLayer(Lorq::UViewLayer::Top); }

    std::string uiName() const override { return "boom"; }
    std::string prefabName() const override { return "BoomView"; }

    void OnUIInit() override;
    void OnUIWillShow() override;
    void OnCloseBtnClick();
    void OnAdBtnClick();
    void VideoCalback(Lorq::AdErrorCode pCode);
};

} // namespace ZK::Fruit::Vimble
