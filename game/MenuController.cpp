#include "game/MenuController.h"

#include "framework/app/TovlinApp.h"
#include "framework/platform/PluginManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/listener/UClickListener.h"
#include "framework/ui/widget/UText.h"
#include "framework/ui/widget/UToggle.h"

namespace ZK::Fruit::Vimble {

void MenuController::OnUIInit() {
    if (Lorq::UToggle* toggle = GetComp<Lorq::UToggle>("musicToggle"))
        toggle->Init([this](int pId, bool pValue) { OnToggleValueCahnged(pId, pValue); });
    RefreshSoundState();
    if (Eng::GameObject* close = GetComp<Eng::GameObject>("closeBtn"))
        Lorq::UClickListener::Get(close)->onSingleClick.Add(this, &MenuController::OnCloseBtnClick);
    // The game's name as the template gives it (translated), then the version the package reports.
    if (Lorq::UText* version = GetComp<Lorq::UText>("versionLabel")) {
        version->SetText(std::string(version->GetText()));
        version->text += " " + Lorq::TovlinApp::Plugin()->GetVersionName();
    }
}

void MenuController::RefreshSoundState() {
    if (Lorq::UToggle* toggle = GetComp<Lorq::UToggle>("musicToggle"))
        toggle->Set(Lorq::TovlinApp::Sound()->IsSwitch(Lorq::SoundType::None), false);
}

void MenuController::OnToggleValueCahnged(int /*pId*/, bool pValue) {
    Lorq::TovlinApp::Sound()->SwitchSound(pValue, Lorq::SoundType::None);
}

void MenuController::OnCloseBtnClick() { HideSelf(true); }

} // namespace ZK::Fruit::Vimble
