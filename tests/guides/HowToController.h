#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "framework/app/TovlinApp.h"
#include "framework/ui/BUController.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/listener/UClickListener.h"

namespace ZK::Fruit::Vimble {

// How to play: a title, a few lines, a picture, and a button that closes the window.
class HowToController : public Lorq::BUController {
public:
    Lorq::UViewLayer layer() const override { return Lorq::UViewLayer::Top1; } // above the menu (Top)
    std::string uiName() const override { return "howto"; }                    // its module folder
    std::string prefabName() const override { return "HowToView"; }            // its template

    void OnUIInit() override {
        if (Eng::GameObject* ok = GetComp<Eng::GameObject>("okBtn"))
            Lorq::UClickListener::Get(ok)->onSingleClick.Add(this, &HowToController::OnOkClick);
    }
    void OnOkClick() { HideSelf(true); } // true: with the panel's transition
};

// What a button elsewhere calls to open it.
inline void OpenHowTo() { Lorq::TovlinApp::UI()->Open<HowToController>(); }

} // namespace ZK::Fruit::Vimble
