#include "game/KeyboardPlay.h"

#include <iterator>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/loop/Time.h"
#include "framework/app/TovlinApp.h"
#include "framework/ui/UIManager.h"
#include "game/BoomController.h"
#include "game/FightManager.h"
#include "game/GameApp.h"
#include "game/MenuController.h"
#include "game/RankController.h"
#include "game/RateController.h"

namespace ZK::Fruit::Vimble {

namespace {
// The layers between the main window's and the floating tips': what is shown there covers the field.
constexpr Lorq::UViewLayer kCoverLayers[] = {Lorq::UViewLayer::Middle1, Lorq::UViewLayer::Middle2, Lorq::UViewLayer::Top,
                                             Lorq::UViewLayer::Top1, Lorq::UViewLayer::Top2};

bool Held(Eng::KeyCode pKey, Eng::KeyCode pOther) { return Eng::Input::GetKey(pKey) || Eng::Input::GetKey(pOther); }
bool Pressed(Eng::KeyCode pKey, Eng::KeyCode pOther) { return Eng::Input::GetKeyDown(pKey) || Eng::Input::GetKeyDown(pOther); }
} // namespace

bool KeyboardPlay::FieldCovered() {
    Lorq::UIManager* ui = Lorq::TovlinApp::UI();
    for (Lorq::UViewLayer layer : kCoverLayers)
        if (ui->IsViewShowInLayer(layer)) return true;
    return false;
}

void KeyboardPlay::Back() {
    Lorq::UIManager* ui = Lorq::TovlinApp::UI();
    // The topmost window first, from the highest covering layer down.
    for (auto it = std::rbegin(kCoverLayers); it != std::rend(kCoverLayers); ++it) {
        Lorq::BUController* top = ui->GetTopUI(*it);
        if (!top || !top->IsShowed()) continue;
        if (auto* menu = dynamic_cast<MenuController*>(top)) menu->Back();
        else if (auto* boom = dynamic_cast<BoomController*>(top)) boom->OnCloseBtnClick();
        else if (auto* rank = dynamic_cast<RankController*>(top)) rank->CloseClick();
        else if (auto* rate = dynamic_cast<RateController*>(top)) rate->CloseBtnClick();
        else break; // the start screen (or another window without a way back): the menu opens over it
        return;
    }
    ui->Open<MenuController>();
}

void KeyboardPlay::Update() {
    using Eng::KeyCode;
    if (Eng::Input::GetKeyDown(KeyCode::F11)) Eng::Screen::SetFullScreen(!Eng::Screen::fullScreen());
    // A frozen game (paused, an ad over it) takes no keys.
    if (Eng::Time::timeScale() <= 0) return;
    if (Eng::Input::GetKeyDown(KeyCode::Escape)) {
        Back();
        return;
    }
    FightManager* field = FightManager::Instance();
    if (!field || !GameApp::IsRoundInPlay() || FieldCovered()) return;
    if (Pressed(KeyCode::Space, KeyCode::DownArrow)) {
        field->DropByKeys();
        return;
    }
    // A steering key takes a fruit when none hangs; held, it moves the fruit from the next frame.
    if (Pressed(KeyCode::RightArrow, KeyCode::D) || Pressed(KeyCode::LeftArrow, KeyCode::A)) field->TakeByKeys(false);
    const int steer = (Held(KeyCode::RightArrow, KeyCode::D) ? 1 : 0) - (Held(KeyCode::LeftArrow, KeyCode::A) ? 1 : 0);
    if (steer != 0) field->Steer(static_cast<float>(steer) * FightManager::kKeySteerSpeed * Eng::Time::deltaTime());
}

} // namespace ZK::Fruit::Vimble
