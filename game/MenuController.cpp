/*
 * Runs the menu's sound switch and the restart of a round with its question. The question object's
 * own active flag is the only record of whether it is being asked: ShowQuestion sets it and
 * IsAskingRestart reads it, which decides what Back closes. Whether a round is in play is asked
 * when the window shows, again on the restart click and once more by GameApp::RestartRound, since
 * the answer can change while the menu is open.
 */
#include "game/MenuController.h"

#include "engine/tween/Tweens.h"
#include "framework/app/TovlinApp.h"
#include "framework/platform/PluginManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/listener/UClickListener.h"
#include "framework/ui/widget/UText.h"
#include "framework/ui/widget/UToggle.h"
#include "game/GameApp.h"

namespace ZK::Fruit::Vimble {

namespace {
constexpr float kQuestionPopFrom = 0.8f;
constexpr float kQuestionPopSeconds = 0.15f;
} // namespace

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
    auto bind = [this](const char* pName, void (MenuController::*pClick)()) -> Eng::GameObject* {
        Eng::GameObject* go = GetComp<Eng::GameObject>(pName);
        if (go) Lorq::UClickListener::Get(go)->onSingleClick.Add(this, pClick);
        return go;
    };
    // Of the three restart buttons only this one is kept, as it is hidden between rounds.
    if (Eng::GameObject* btn = bind("restartBtn", &MenuController::OnRestartClick)) mRestartBtn = btn->shared();
    bind("restartYesBtn", &MenuController::OnRestartYes);
    bind("restartNoBtn", &MenuController::OnRestartNo);
    if (Eng::GameObject* question = GetComp<Eng::GameObject>("restartQuestion")) mQuestion = question->shared();
    ShowQuestion(false);
}

void MenuController::OnUIWillShow() {
    BUController::OnUIWillShow();
    // Between rounds there is nothing to restart.
    if (Eng::GameObject* btn = mRestartBtn.Get()) btn->SetActive(GameApp::IsRoundInPlay());
    ShowQuestion(false);
}

void MenuController::ShowQuestion(bool pShow) {
    Eng::GameObject* question = mQuestion.Get();
    if (!question) return;
    question->SetActive(pShow);
    Eng::Transform* plate = question->transform()->Find("Plate");
    // A question without a Plate still shows; only the pop is left out.
    if (!pShow || !plate) return;
    // A pop still running is stopped first, or two tweens would set the scale at once.
    Eng::Tweens::Kill(plate);
    plate->SetLocalScale(Eng::Vector3(kQuestionPopFrom, kQuestionPopFrom, 1));
    Eng::Tweens::Scale(plate, 1.0f, kQuestionPopSeconds);
}

bool MenuController::IsAskingRestart() const {
    Eng::GameObject* question = mQuestion.Get();
    return question && question->activeSelf();
}

void MenuController::OnRestartClick() {
    // The round may have ended while the menu was up.
    if (!GameApp::IsRoundInPlay()) {
        if (Eng::GameObject* btn = mRestartBtn.Get()) btn->SetActive(false);
        return;
    }
    ShowQuestion(true);
}

void MenuController::OnRestartYes() {
    ShowQuestion(false);
    // The result is not used: if the round has ended meanwhile, this does nothing and the menu
    // closes all the same.
    GameApp::RestartRound();
    HideSelf(true);
}

void MenuController::OnRestartNo() { ShowQuestion(false); }

void MenuController::Back() {
    // Leaving an open question takes two calls: the first puts the question away, the second
    // closes the menu.
    if (IsAskingRestart()) OnRestartNo();
    else OnCloseBtnClick();
}

void MenuController::RefreshSoundState() {
    // Reads the same SoundType::None switch that the handler below writes; false keeps that
    // handler from being called, as the player has changed nothing.
    if (Lorq::UToggle* toggle = GetComp<Lorq::UToggle>("musicToggle"))
        toggle->Set(Lorq::TovlinApp::Sound()->IsSwitch(Lorq::SoundType::None), false);
}

void MenuController::OnToggleValueCahnged(int /*pId*/, bool pValue) {
    Lorq::TovlinApp::Sound()->SwitchSound(pValue, Lorq::SoundType::None);
}

void MenuController::OnCloseBtnClick() {
    ShowQuestion(false);
    HideSelf(true);
}

} // namespace ZK::Fruit::Vimble
