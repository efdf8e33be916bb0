#pragma once
#include <string>

#include "framework/ui/BUController.h"

namespace ZK::Fruit::Vimble {

// The menu: one switch for music and all sounds, and a close button.
class MenuController : public Lorq::BUController {
public:
    MenuController() { SetLayer(Lorq::UViewLayer::Top); }

    std::string uiName() const override { return "menu"; }
    std::string prefabName() const override { return "MenuView"; }

    void OnUIInit() override;
    void OnToggleValueCahnged(int pId, bool pValue);
    void OnCloseBtnClick();
    // Shows the master switch's state without calling the change handler.
    void RefreshSoundState();
};

} // namespace ZK::Fruit::Vimble
