#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "framework/ui/BUController.h"

namespace ZK::Fruit::Vimble {

// The menu: one switch for music and all sounds, a restart of the round (asked once more before
// it happens; shown only while a round is played), and a close button.
class MenuController : public Lorq::BUController {
public:
    Lorq::UViewLayer layer() const override { return Lorq::UViewLayer::Top; }

    std::string uiName() const override { return "menu"; }
    std::string prefabName() const override { return "MenuView"; }

    void OnUIInit() override;
    void OnUIWillShow() override;
    void OnToggleValueCahnged(int pId, bool pValue);
    void OnCloseBtnClick();
    // Shows the master switch's state without calling the change handler.
    void RefreshSoundState();

    // The restart button asks first; yes restarts the round and closes the menu, no only closes
    // the question.
    void OnRestartClick();
    void OnRestartYes();
    void OnRestartNo();
    bool IsAskingRestart() const;
    // The way back (Escape): the question if it is up, else the menu.
    void Back();

private:
    void ShowQuestion(bool pShow);

    Eng::Handle<Eng::GameObject> mRestartBtn;
    Eng::Handle<Eng::GameObject> mQuestion;
};

} // namespace ZK::Fruit::Vimble
