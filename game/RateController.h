#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/ui/BUController.h"

namespace ZK::Fruit::Vimble {

// The one-time rating prompt: one to five stars; five stars open the game's store page.
// Once the window has been initialised it is never offered again, across restarts too.
class RateController : public Lorq::BUController {
public:
    static constexpr const char* kOpenOnceKey = "open_fedeem_once";
    static constexpr const char* kTipChooseStar = "Please choose at least one star";
    static constexpr int kStarCount = 5;

    RateController() { SetLayer(Lorq::UViewLayer::Middle1); }

    std::string uiName() const override { return "rate"; }
    std::string prefabName() const override { return "RateView"; }

    bool OnUIOpenRequest() override;
    void OnUIInit() override;
    void OnUIWillShow() override;

    void CheckStar(int pIndex);
    void StarClick(Eng::GameObject* pObj, int pIndex);
    void StarBgClick(Eng::GameObject* pObj, int pIndex);
    void CloseBtnClick();
    void SubmitBtnClick();

    // The store page of the game, from the game settings; empty when none is configured.
    static std::string StorePage();

    int mStartCount = 0;
    std::vector<Eng::Handle<Eng::GameObject>> stars;
    std::vector<Eng::Handle<Eng::GameObject>> starbgs;
};

} // namespace ZK::Fruit::Vimble
